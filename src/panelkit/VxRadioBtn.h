#pragma once

#include "panelkit/VxButton.h"

namespace melvix::panelkit {

/// A button that every release toggles, before its callback runs; its pressed frame is the selected look. Selecting it
/// unselects the others of its group, and without a group it is a check box. It has no sounds, tip or script.
class VxRadioBtn : public VxButton {
public:
    explicit VxRadioBtn(Pictures resource = {}, Callback callback = {}, QString lab = {}, bool selected = false)
        : VxButton(std::move(resource), std::move(callback)), _first{std::move(lab), selected} {}

    /// Shows, and reaches the group, once there are frames.
    bool selected() const { return _selected; }
    void setSelected(bool selected);

    /// "" and "null" are ignored. It stays in the groups that it joined before.
    const QString& groupName() const { return _groupName; }
    void setGroupName(const QString& name);
    /// The members keep the name, but no longer unselect each other.
    static void clearGroup(const QString& gname);
    /// The same, with lines in the debug log.
    static void disposeLib(const QString& res);

    void unsetup() override;
    Ref<Widget> clone() override;
    QString className() const override { return "VxRadioBtn"; }
    panelkit_core::WrittenElement describe() override;

protected:
    void created() override;
    void draw() override;
    void changeStatus(Role role, Event& event) override;
    void autoLableSize() override;

private:
    struct {
        QString lable;
        bool selected;
    } _first;
    QString _groupName;
    bool _selected = false;
};

}  // namespace melvix::panelkit

#pragma once

#include "panelkit_old/VxButton.h"

namespace melvix::panelkit_old {

/// A button that every release selects or unselects; its pressed frame is the selected look. Selecting it unselects
/// the others of its group, and without a group it is a check box. The callback runs before the selection changes.
class VxRadioBtn : public VxButton {
public:
    using IdCallback = std::function<void(uint32_t id)>;

    explicit VxRadioBtn(Pictures resource = {}, IdCallback callback = {}, QString lab = {}, bool selected = false);

    using VxButton::setCallback;
    void setCallback(IdCallback callback);

    bool selected() const { return _selected; }
    void setSelected(bool selected);
    /// It stays in the groups that it joined before.
    const QString& groupName() const { return _groupName; }
    void setGroupName(const QString& name);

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
    void Selected();
    void unSelected();

    QString _firstLable;
    QString _groupName;
    bool _selected;
};

}  // namespace melvix::panelkit_old

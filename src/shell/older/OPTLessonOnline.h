#pragma once

#include "net/media/VxnetEvent.h"
#include "shell/controls/OPT.h"
#include "shell/older/OnlineBox.h"
#include "shell/older/SimplePage.h"

namespace melvix::shell::ui {

/// The landscape list of live classes, six to a page. It sends CLOSE when it has been closed.
class OPTLessonOnline : public OPT, public panelkit_core::LayoutHost {
public:
    static constexpr EventType<Event> CONFIG{"config"};

    OPTLessonOnline();

    /// Loads the layout, and then connects to the media server anew.
    void buildUI() override;
    void dispose() override;
    void removeMe() { removeFromParent(); }
    double width() const override { return _realWidth; }
    double height() const override { return _realHeight; }

    void onClose();
    void onConfig() { dispatch(CONFIG); }
    /// The pager's page and count; nothing is asked for.
    void setMin(int page);
    void setMax(int count);
    void showMsg(const QString& text);

    int perNumber = 6;
    Ref<stuff::SimplePage> simplePage;
    Ref<OnlineData> targetData;  ///< the class being joined
    bool calling = false;        ///< a request waits for its answer

private:
    void connect();
    void receive(net::VxnetEvent& event);
    void restartOn(const QString& status);
    void turnPage(int page);
    void showPage(const QVariantList& reply);
    void freshList(const std::vector<Ref<OnlineData>>& records);
    void onClickLesson(Event& event);
    void enterClass(const QVariantList& reply);

    std::vector<Ref<stuff::OnlineBox>> _boxlist;
    Ref<panelkit_core::Widget> _configBtn;
    Ref<panelkit_core::Widget> _closeBtn;
    Ref<panelkit_core::Widget> _flybox;
    Ref<panelkit_old::VxText> _msgT;
};

}  // namespace melvix::shell::ui

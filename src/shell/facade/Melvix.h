#pragma once

#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {

class MsgShower;
class OptMain;
namespace playui {
class OPTClasslist;
class OPTTyper;
}  // namespace playui

/// The phone's facade: it has the main screen and the lesson player, shows notices as toasts, turns the device, and
/// ends the application on two presses of Back.
class Melvix : public MelvixOnline {
public:
    Melvix(Stage& stage, Ref<Container> content, ScreenMakers makers = {});
    ~Melvix() override;

    void setAspectRatio(const QString& ratio) override;

    /// Also ends the main screen.
    void enterLogin() override;
    void enterHome(int id = 0) override;
    /// Shows the main screen, refreshed when it was there before.
    void enterDesktop();
    void enterPlayerList() override;
    /// The caller has turned the device and cleared the scene.
    void enterPlayer(const QVariantMap& param) override;
    void openFile(const PhotoCallback& callback) override;

    // The landscape screens, to which no phone screen leads

    /// The list of live classes.
    void enterList() override;
    /// The catalogue of lessons, which is then the one that the category panel narrows.
    void enterClassList();
    /// Slides the category panel in; it keeps its choices.
    void enterTyper() override;

    /// Both ask the user first.
    void exit(int errorCode = 0);
    void close() override { exit(); }

    void showMsg(const QString& text = {}) override;
    /// Its text also rises as a toast.
    void maskMsg(const std::optional<QString>& text, int autoClose = DEFAULT_MASK_SECONDS) override;

protected:
    void created() override;

private:
    void exitOnSecondPress(int key, int interval);
    void searchCatalogue();
    static void fillStage(DisplayObject& screen);

    Ref<MsgShower> _toast;
    Ref<OptMain> _main;
    Ref<LessonHost> _player;
    std::weak_ptr<playui::OPTClasslist> _catalogue;
    Ref<playui::OPTTyper> _typer;
};

}  // namespace melvix::shell

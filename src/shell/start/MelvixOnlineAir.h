#pragma once

#include <QMap>

#include "platform/core/UncaughtErrors.h"
#include "platform/core/Xml.h"
#include "shell/facade/Melvix.h"

namespace melvix::shell {

class LaunchJoin;
class LogoWin;
class SignIn;

/// How the application was started.
struct Launch {
    QMap<QString, QString> parameters;
    QString configUrl = "config.vx";
    ScreenMakers makers;
};

/// The root of the display tree. Once it is on a stage it starts the application: the splash, the facade, the
/// configuration, the user, and then the main screen or the class that the launch parameters name.
class MelvixOnlineAir : public Sprite {
public:
    static constexpr int stageWidth = 750;
    static constexpr int stageHeight = 1250;

    explicit MelvixOnlineAir(Launch launch = {});
    ~MelvixOnlineAir() override;

private:
    void setUpStage();
    void applyAspectRatio();
    void showSplash();
    void removeSplash();
    void buildFacade();
    void configure(const Result<QByteArray>& file);
    void applySettings(const Xml& config);
    void takeLaunchUser();
    void enter();
    void report(const UncaughtError& error);

    Launch _launch;
    Ref<Sprite> _content;
    Ref<LogoWin> _splash;
    Ref<Melvix> _application;
    Ref<SignIn> _signIn;
    Ref<LaunchJoin> _join;
    std::optional<UncaughtErrorHandler> _formerErrorHandler;
};

}  // namespace melvix::shell

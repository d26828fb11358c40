#pragma once

#include "app/Screens.h"
#include "harness/AppTest.h"
#include "player/MelvixPlayer.h"

namespace melvix::test {

/// The application on its Home tab, with the real player.
struct PlayerTest : AppTest {
    PlayerTest() {
        settings.makers = app::screenMakers();
        launch(PUPIL);
    }

    /// As a tap on its tile does, without waiting for anything.
    void beginOpening(int id) {
        app().setAspectRatio(shell::MelvixOnline::LANDSCAPE);
        app().clearScene();
        const QByteArray conf = QString("get_conf.php?id=%1").arg(id).toUtf8().toBase64();
        app().enterPlayer({{"classid", 7}, {"uid", 2001}, {"conf", QString(conf)}});
        player = find<player::MelvixPlayer>();
    }

    void open(int id = 101) {
        beginOpening(id);
        advance(100);
    }

    /// A point of a lesson's 920 by 600 board, on the stage.
    QPointF onBoard(double x, double y) const { return player->localToGlobal({x * 891 / 920, y * 630 / 600}); }
    Rgb boardPixel(double x, double y) { return pixel(int(onBoard(x, y).x()), int(onBoard(x, y).y())); }
    double time() const { return player->ns()->time(); }

    QString notice() const {
        const auto& mask = player->getMask();
        return mask->stage() ? as<TextField>(mask->getChildAt(0))->text() : QString();
    }

    Ref<player::MelvixPlayer> player;
};

}  // namespace melvix::test

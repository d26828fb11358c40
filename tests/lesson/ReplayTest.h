#pragma once

#include "lesson/MouseActionPlayer.h"
#include "platform/display/MovieClip.h"
#include "support/LessonScript.h"
#include "support/StageTest.h"

namespace melvix::lesson {

using test::LessonScript;

inline constexpr Rgb RED = 0xFF0000, GREEN = 0x00FF00, BLUE = 0x0000FF, WHITE = 0xFFFFFF, BLACK = 0;

/// A stage of the lesson's size, a replayer on it, and the host that it drives.
struct ReplayTest : test::StageTest, IMelvix, ActionCodes {
    ReplayTest() : StageTest(920, 600) {
        for (int page = 0; page < 50; ++page) deck->addFrame(make<Sprite>());
    }

    /// With the boards, but without pen, pointer and eraser, which would cover the ink.
    void prepare(uint32_t mode = MouseActionPlayer::NORMAL) {
        lessonClock = make<test::HandClock>();
        replayer = make<MouseActionPlayer>(board, this, lessonClock);
        BoardProps props = BoardProps::standard();
        props.teachGun = props.teachPen = nullptr;
        props.banca = nullptr;
        replayer->setProps(props);
        replayer->setPlayMode(mode);
    }
    void start(const QByteArray& bytes, uint32_t mode = MouseActionPlayer::NORMAL) {
        prepare(mode);
        file = MouseActionPlayer::loadByteArray(bytes);
        replayer->start(file);
    }
    void start(const LessonScript& script, uint32_t mode = MouseActionPlayer::NORMAL) { start(script.bytes(), mode); }

    /// Lets time pass; the lesson's clock goes along unless it is paused.
    void wait(double milliseconds) {
        for (; milliseconds > 0; milliseconds -= 10) {
            if (!lessonClock->paused) lessonClock->milliseconds += 10;
            clock.advance(10);
            if (eachStep) eachStep();
        }
    }
    void playTo(double milliseconds) { wait(milliseconds - lessonClock->milliseconds); }
    int count(Rgb color, QRect area = {}) { return test::countPixels(snapshot(), color, area); }

    Stage* melvixStage() override { return stage.get(); }
    MovieClip* ppt() override { return deck.get(); }
    void clearScreen() override { board->removeChildren(); }
    NetStream* ns() override { return nullptr; }
    void pauseRecoder(bool) override {}
    void playend(MouseActionPlayer&) override { hear("end"); }
    void closeMsgMask() override {}
    void sendMsg(const QString& text) override { hear(text); }
    uint32_t classId() override { return 0; }
    void startRVideo(int mode) override { hear(QString("camera on %1").arg(mode)); }
    void moveRVideo(double x, double y, int w, int h, int sw, int sh) override {
        hear(QString("camera %1,%2 %3x%4 of %5x%6").arg(x).arg(y).arg(w).arg(h).arg(sw).arg(sh));
    }
    void stopRVideo(int mode) override { hear(QString("camera off %1").arg(mode)); }

    void hear(const QString& call) {
        heard << call;
        if (onHeard) onHeard();
    }

    /// As in the player, the board lies on paper that its parent draws, under the controls.
    Ref<Sprite> paper = [this] {
        const auto under = stage->emplaceChild<Sprite>();
        under->graphics().beginFill(WHITE).drawRect(0, 0, 920, 600);
        return under;
    }();
    Ref<Sprite> board = paper->emplaceChild<Sprite>();
    Ref<Sprite> controls = paper->emplaceChild<Sprite>();
    Ref<MovieClip> deck = make<MovieClip>();
    Ref<test::HandClock> lessonClock;
    Ref<ActionFile> file;
    Ref<MouseActionPlayer> replayer;
    QStringList heard;
    Action onHeard;
    /// After each step of `wait`.
    Action eachStep;
};

}  // namespace melvix::lesson

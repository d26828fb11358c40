// Lesson files: reads the input, replays it at once and in time, seeks in it, and paints the board.
#include "lesson/MouseActionPlayer.h"
#include "lesson/PlayTimerCounter.h"
#include "net/sdk/SdkSettings.h"
#include "platform/core/Application.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Stage.h"

using namespace melvix;
using namespace melvix::lesson;

namespace {

/// Nothing may leave the machine.
void dropAddresses(const ActionFile& file) {
    for (const auto& action : *file.actions) {
        const uint32_t code = action->action;
        if (code == MouseAction::ACTION_VIDEO || code == MouseAction::ACTION_CARTOON) action->content.remove(':');
    }
}

void replay(const Ref<ActionFile>& file, uint32_t mode) {
    constexpr int STAGE_SIDE = 256, MOST_WAITS = 8, PLAY_MS = 200;
    ManualClock clock;
    const auto stage = make<Stage>(STAGE_SIDE, STAGE_SIDE);
    const auto replayer = make<MouseActionPlayer>(stage->emplaceChild<Sprite>(), nullptr, make<PlayTimerCounter>());
    replayer->setProps(BoardProps::standard());
    replayer->setPlayMode(mode);
    replayer->start(file, STAGE_SIDE, STAGE_SIDE);
    for (int wait = 0; wait < MOST_WAITS && !replayer->playEnded(); ++wait) {
        if (replayer->paused()) replayer->pause();
        clock.advance(PLAY_MS);
        clock.settle();
    }
    stage->render();
    if (mode == MouseActionPlayer::ALMOST) return;
    for (const double seconds : {1e9, 2.0}) {
        replayer->seekPlay(seconds);
        stage->render();
    }
    replayer->dispose();
    clock.settle();  // what the workers still hold when an input ends would be taken for a leak of that input
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto* const application = new Application(Application::Screen::None);
    (void)application;
    net::SdkSettings::setWebRoot("nowhere://");

    const auto file =
        MouseActionPlayer::loadByteArray(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!file) return 0;
    dropAddresses(*file);
    replay(file, MouseActionPlayer::ALMOST);
    replay(file, MouseActionPlayer::SUPER);
    return 0;
}

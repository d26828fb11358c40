/*
 * Fills the shell's table of makers with lambdas that build a screen only when called.
 */
#include "app/Screens.h"

#include "classroom/board/MelvixPlayerOnline.h"
#include "classroom/control/OPTPlayOnline.h"
#include "player/OPTPlayer.h"

namespace melvix::app {

shell::ScreenMakers screenMakers() {
    shell::ScreenMakers makers;
    makers.lessonHost = [] { return make<player::OPTPlayer>(); };
    makers.classBoard = [](const auto& record) { return make<classroom::MelvixPlayerOnline>(record); };
    // The controller needs the board's concrete class, so it must be given a board that classBoard
    // made.
    makers.classController = [](const auto& record, const auto& board) {
        return make<classroom::OPTPlayOnline>(record, as<classroom::MelvixPlayerOnline>(board));
    };
    return makers;
}

}  // namespace melvix::app

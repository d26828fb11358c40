#include "app/Screens.h"

#include "player/OPTPlayer.h"

namespace melvix::app {

shell::ScreenMakers screenMakers() {
    shell::ScreenMakers makers;
    makers.lessonHost = [] { return make<player::OPTPlayer>(); };
    return makers;
}

}  // namespace melvix::app

#include "app/Screens.h"

namespace melvix::app {

shell::ScreenMakers screenMakers() {
    shell::ScreenMakers makers;
    return makers;
}

}  // namespace melvix::app

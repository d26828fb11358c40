#pragma once

#include "render/Arguments.h"
#include "render/Studio.h"

/// Each command opens the studio's stage and leaves on it what the picture is to show.
namespace melvix::render {

Result<> renderLayout(const Arguments& arguments, Studio& studio);
Result<> renderLesson(const Arguments& arguments, Studio& studio);
Result<> renderMovie(const Arguments& arguments, Studio& studio);
Result<> renderDeck(const Arguments& arguments, Studio& studio);

}  // namespace melvix::render

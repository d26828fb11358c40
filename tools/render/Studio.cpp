/*
 * Holds the stage and the hand-moved clock that a render command works with, and writes the stage
 * out as a PNG.
 */
#include "render/Studio.h"

#include <QBuffer>

#include "platform/core/Limits.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/io/Files.h"

namespace melvix::render {

Result<> Studio::settle() {
    if (!_clock.settle()) return Failure{"loading does not end"};
    return {};
}

Result<Ref<Stage>> Studio::openStage(QSize size) {
    if (!limits::fitsPicture(size.width(), size.height())) {
        return Failure{QString("cannot make a picture of %1 x %2").arg(size.width()).arg(size.height())};
    }
    // Another call replaces the stage, and savePng() draws the latest one.
    return _stage = make<Stage>(size.width(), size.height());
}

Result<> Studio::savePng(const QString& path) {
    if (!_stage) throw Error("the command opened no stage");
    QBuffer png;
    // Encoding goes to memory first, so a failure here leaves the file at path untouched.
    if (!_stage->render().save(&png, "png")) return Failure{"cannot encode the picture"};
    return writeFile(path, png.data());
}

}  // namespace melvix::render

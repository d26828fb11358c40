/*
 * Loads a movie file, stops it at one frame and puts it on a stage of the movie's own size. The
 * stage is opened last because its size comes from the loaded content. The loader itself becomes
 * the stage's child, so what it loaded is drawn with it.
 */
#include "platform/display/MovieClip.h"
#include "platform/io/Files.h"
#include "platform/movie/ContentLoader.h"
#include "render/Commands.h"

namespace melvix::render {
namespace {

Result<Ref<ContentLoader>> loadContent(const QString& path, Studio& studio) {
    const auto bytes = readFile(path);
    if (!bytes) return bytes.failure();

    const auto loader = make<ContentLoader>();
    Object listener;
    QString reason;
    loader->on(ErrorEvent::IO_ERROR, &listener, [&](const ErrorEvent& event) { reason = event.text; });
    loader->loadBytes(*bytes);
    if (const auto settled = studio.settle(); !settled) return settled.failure();
    // Missing content decides that the load failed; the error event only supplies the wording.
    if (!loader->content()) return Failure{path + ": " + reason};
    return loader;
}

}  // namespace

Result<> renderMovie(const Arguments& arguments, Studio& studio) {
    const auto frame = arguments.wholeNumber("frame");
    if (!frame) return frame.failure();
    const auto loader = loadContent(arguments.file(), studio);
    if (!loader) return loader.failure();

    const auto clip = as<MovieClip>((*loader)->content());
    // Content that is no MovieClip counts as a single frame, so --frame 1 is accepted and --frame
    // 2 is refused.
    const int frames = clip ? clip->totalFrames() : 1;
    if (*frame < 1 || *frame > frames) return Failure{QString("--frame must be from 1 to %1").arg(frames)};
    if (clip) clip->gotoAndStop(*frame);

    const auto stage = studio.openStage((*loader)->info().size);
    if (!stage) return stage.failure();
    (*stage)->addChild(*loader);
    return {};
}

}  // namespace melvix::render

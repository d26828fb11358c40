// Pictures and movies: decodes the input, and paints some of its frames.
#include "platform/movie/Movie.h"

#include "platform/core/Application.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Stage.h"
#include "platform/movie/ContentInfo.h"
#include "platform/movie/GifReader.h"
#include "platform/movie/PictureReader.h"
#include "platform/movie/swf/MovieFile.h"

using namespace melvix;

namespace {

constexpr int FRAMES_TRIED = 3;
/// Of a moving picture, every other one shown, so that the frames passed over are read as playing reads them.
constexpr int MOVING_FRAMES_TRIED = 12;

void readFrames(const QByteArray& bytes) {
    platform::GifReader reader(bytes);
    for (int frame = 0; frame < MOVING_FRAMES_TRIED; ++frame) {
        const bool shown = frame % 2 == 1 || !reader.moreAfterNext();
        if (!reader.readFrame(shown)) return;
        if (shown) (void)reader.image();
    }
}

void playMovie(const Ref<const swf::MovieFile>& file) {
    constexpr int STAGE_SIDE = 128, PAUSE_MS = 120;
    ManualClock clock;
    const auto stage = make<Stage>(STAGE_SIDE, STAGE_SIDE);
    const auto movie = stage->emplaceChild<Movie>(file);
    for (int frame = 0; frame < FRAMES_TRIED; ++frame) {
        stage->render();
        clock.advance(PAUSE_MS);
    }
    for (const int frame : {movie->totalFrames(), 1}) {
        movie->gotoAndStop(frame);
        stage->render();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto* const application = new Application(Application::Screen::None);
    (void)application;

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const auto info = ContentInfo::of(bytes);
    if (info && info->type == ContentType::Gif) readFrames(bytes);
    if (info && info->isPicture()) {
        PictureReader reader(bytes);
        for (int frame = 0; frame < FRAMES_TRIED && reader.read();) ++frame;
    } else if (const auto file = swf::MovieFile::open(bytes)) {
        playMovie(*file);
    }
    return 0;
}

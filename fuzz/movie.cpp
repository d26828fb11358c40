// Pictures and movies: decodes the input, and paints some of its frames. An input that begins with "gifs" describes
// a GIF in a few bytes a frame, so that many frames and many colours are cheap to reach; that GIF is read twice, every
// frame shown and only some, and both readings must end on the same picture.
#include "platform/movie/Movie.h"

#include "platform/core/Application.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Stage.h"
#include "platform/movie/ContentInfo.h"
#include "platform/movie/GifReader.h"
#include "platform/movie/PictureReader.h"
#include "platform/movie/swf/MovieFile.h"
#include "support/GifBytes.h"

using namespace melvix;

namespace {

using test::GifBytes;

constexpr int FRAMES_TRIED = 3;
/// Of a moving picture: as many as fit this many pixels of its screen together, at least a few and at most some
/// thousands.
constexpr qint64 MOVING_PIXELS_TRIED = 1 << 22;
constexpr int FEWEST_MOVING_FRAMES = 12, MOST_MOVING_FRAMES = 4096;

/// Reads the frames, `shownEvery` one of them shown and the last, so that the frames passed over are read as playing
/// reads them; gives the last picture.
QImage readFrames(const QByteArray& bytes, int shownEvery) {
    platform::GifReader reader(bytes);
    const qint64 pixels = std::max<qint64>(1, qint64(reader.size().width()) * reader.size().height());
    const auto frames = int(std::clamp<qint64>(MOVING_PIXELS_TRIED / pixels, FEWEST_MOVING_FRAMES, MOST_MOVING_FRAMES));
    for (int frame = 0; frame < frames; ++frame) {
        const bool shown = frame % shownEvery == shownEvery - 1 || !reader.moreAfterNext() || frame == frames - 1;
        if (!reader.readFrame(shown)) break;
        if (shown) (void)reader.image();
    }
    return reader.image();
}

/// The description: the screen's width and height, whether it has a palette and which colour is its background, and
/// then six bytes a frame: its left, top, width and height, what it does, and a seed for its pixels and palette.
QByteArray describedGif(QByteArrayView description) {
    constexpr int HEAD = 4, FRAME = 6;
    constexpr uint8_t OWN_PALETTE = 0x01, TRANSPARENT = 0x02, INTERLACED = 0x04, NO_CONTROL = 0x08, CUT = 0x10,
                      DISPOSAL_SHIFT = 5;
    if (description.size() < HEAD) return {};
    const auto byte = [&](qsizetype at) { return uint8_t(description[at]); };
    const QSize screen(byte(0), byte(1));
    std::vector<Rgb> global;
    if (byte(2) & 1) {
        for (int index = 0; index < 256; ++index) global.push_back(GifBytes::tileColor(0, index));
    }
    std::vector<GifBytes::Frame> frames;
    qint64 described = 0;
    for (qsizetype at = HEAD; at + FRAME <= description.size() && described < MOVING_PIXELS_TRIED; at += FRAME) {
        const uint8_t does = byte(at + 4), seed = byte(at + 5);
        GifBytes::Frame frame{.area = QRect(byte(at), byte(at + 1), byte(at + 2), byte(at + 3)),
                              .transparent = does & TRANSPARENT ? seed % 4 : -1,
                              .disposal = does >> DISPOSAL_SHIFT,
                              .centiseconds = does & NO_CONTROL ? -1 : 2,
                              .interlaced = (does & INTERLACED) != 0};
        const auto pixels = qsizetype(frame.area.width()) * frame.area.height();
        described += pixels;
        for (qsizetype pixel = 0; pixel < (does & CUT ? pixels / 2 : pixels); ++pixel)
            frame.pixels.push_back(uint8_t(pixel * (seed | 1) + seed));
        if (does & OWN_PALETTE || global.empty()) {
            for (int index = 0; index < 256; ++index)
                frame.palette.push_back(GifBytes::tileColor(int(frames.size()) + 1, index));
        }
        frames.push_back(std::move(frame));
    }
    return GifBytes::picture(screen, global, frames, {}, byte(3));
}

void readDescribedGif(QByteArrayView description) {
    const QByteArray bytes = describedGif(description);
    if (bytes.isEmpty() || !platform::GifReader(bytes).refusal().isEmpty()) return;
    // Passing over a frame's pixels must never change what shows.
    if (readFrames(bytes, 1) != readFrames(bytes, 3)) __builtin_trap();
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
    if (bytes.startsWith("gifs")) {
        readDescribedGif(QByteArrayView(bytes).sliced(4));
        return 0;
    }
    const auto info = ContentInfo::of(bytes);
    if (info && info->type == ContentType::Gif) (void)readFrames(bytes, 2);
    if (info && info->isPicture()) {
        PictureReader reader(bytes);
        for (int frame = 0; frame < FRAMES_TRIED && reader.read();) ++frame;
    } else if (const auto file = swf::MovieFile::open(bytes)) {
        playMovie(*file);
    }
    return 0;
}

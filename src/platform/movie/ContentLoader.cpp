/*
 * Turns the bytes of a picture or movie, fetched or handed in, into the one child on display. Both
 * ways in unload first and meet in decode, which works in the background on copies of what it
 * needs and comes back to complete or fail. The callbacks of a load are tied to _load, so
 * cancelling them silences a load that has been replaced.
 */
#include "platform/movie/ContentLoader.h"

#include "platform/io/Fetch.h"
#include "platform/movie/GifAnimation.h"
#include "platform/movie/Movie.h"
#include "platform/movie/PictureReader.h"
#include "platform/movie/swf/MovieFile.h"

namespace melvix::platform {
namespace {

// Holds one of three results: a movie, a gif with its first frame, or, when both of those are
// null, a picture with its units.
struct Decoded {
    ContentInfo info;
    QImage picture;
    QSize units;  ///< of the picture as it is shown, which may have been decoded smaller
    Ref<const swf::MovieFile> movie;
    Ref<GifDecoder> gif;  ///< past its first frame, which is `firstFrame`
    GifDecoder::Frame firstFrame;
};

Result<Decoded> decodeAnimation(const ContentInfo& info, const QByteArray& bytes) {
    const auto gif = make<GifDecoder>(bytes);
    // Accepts whatever frame comes first. The decoder then stands just after it, which is where
    // GifAnimation goes on.
    auto first = gif->next([](const auto&) { return true; });
    if (!first) return Failure{gif->refusal().isEmpty() ? QString("the picture is damaged") : gif->refusal()};
    return Decoded{.info = info, .gif = gif, .firstFrame = std::move(*first)};
}

Result<Decoded> decodeContent(const QByteArray& bytes, bool animatesGifs, const ShownSize& shown) {
    const auto info = ContentInfo::of(bytes);
    if (!info) return info.failure();
    if (info->type == ContentType::Gif && animatesGifs) return decodeAnimation(*info, bytes);
    if (info->isPicture()) {
        const auto picture = decodePicture(bytes, shown);
        if (!picture) return picture.failure();
        // A 4000x3000 picture decoded at 400x300 because it is shown that small keeps 4000x3000 as
        // its units. If the decoded size differs from the header's for any other reason, the
        // decoded size counts.
        const bool reduced = picture->size() != info->size && picture->size() == shown.of(info->size);
        return Decoded{.info = *info, .picture = *picture, .units = reduced ? info->size : picture->size()};
    }
    const auto movie = swf::MovieFile::open(bytes);
    if (!movie) return movie.failure();
    return Decoded{.info = *info, .movie = *movie};
}

}  // namespace

ContentLoader::~ContentLoader() {
    if (_fetch) _fetch->cancel();
}

void ContentLoader::load(const QString& url) {
    unload();
    const auto received = [this](const Result<QByteArray>& body) { body ? decode(*body) : fail(body.error()); };
    const auto progressed = [this](qint64 done, qint64 total) {
        dispatchEvent(ProgressEvent(ProgressEvent::PROGRESS, done, total));
    };
    // The limit follows from the first bytes received, not from the URL; unknown content gets 0.
    const auto maxBytes = [](QByteArrayView start) { return ContentInfo::maxFileBytes(ContentInfo::typeOf(start)); };
    _fetch = Fetch::start(&_load, url, guard(received), {.onProgress = guard(progressed), .maxBytesByStart = maxBytes});
}

void ContentLoader::loadBytes(const QByteArray& bytes) {
    unload();
    decode(bytes);
}

void ContentLoader::unload() {
    // The callbacks go before the fetch is cancelled, so nothing that cancelling might report
    // reaches this loader.
    _load.cancelCallbacks();
    if (const auto fetch = std::exchange(_fetch, nullptr)) fetch->cancel();
    _info = {};
    removeChild(std::exchange(_content, nullptr));
}

Ref<BitmapData> ContentLoader::bitmapData() const {
    const auto bitmap = as<Bitmap>(_content);
    return bitmap ? bitmap->bitmapData() : nullptr;
}

void ContentLoader::decode(const QByteArray& bytes) {
    const auto show = [this](const Result<Decoded>& decoded) {
        if (!decoded) return fail(decoded.error());
        if (decoded->movie) return complete(decoded->info, make<Movie>(decoded->movie));
        if (decoded->gif) return complete(decoded->info, make<GifAnimation>(decoded->gif, decoded->firstFrame));
        complete(decoded->info, make<Bitmap>(make<BitmapData>(decoded->picture), QSizeF(decoded->units)));
    };
    // The shown size is measured here, before the work starts, so the worker has no need to touch
    // the loader.
    const auto work = [bytes, animatesGifs = _animatesGifs, shown = _shown ? _shown() : ShownSize()] {
        return decodeContent(bytes, animatesGifs, shown);
    };
    computeInBackground(&_load, work, guard(show));
}

void ContentLoader::complete(const ContentInfo& info, const Ref<DisplayObject>& content) {
    _info = info;
    _content = content;
    addChild(content);
    // A listener that runs during addChild may unload or load again. _content has then changed,
    // and this load sends no COMPLETE.
    if (_content == content) dispatch(Event::COMPLETE);
}

void ContentLoader::fail(const QString& reason) {
    dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, reason));
}

}  // namespace melvix::platform

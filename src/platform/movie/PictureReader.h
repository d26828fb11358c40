#pragma once

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <functional>

#include "platform/core/Result.h"

namespace melvix::platform {

/// Decodes a PNG, JPEG or GIF picture, frame by frame. Its size is checked against `limits::fitsPicture` before any
/// pixel is allocated. Any thread may use one.
class PictureReader {
public:
    explicit PictureReader(const QByteArray& bytes);

    /// The next frame, composed with those before it, in a format that paints fast. Fails after the last one.
    Result<QImage> read();
    /// The next frame as the decoder left it, sharing its pixels until the next read: far cheaper than `read` for a
    /// large frame that is let go of at once. `paintable` makes of it what `read` gives.
    Result<QImage> readShared();
    static void makePaintable(QImage& frame);

    /// For tests: told on the decoding thread of every frame read, and again when it is made paintable. Set it
    /// while nothing decodes.
    enum class Step { Read, MadePaintable };
    static void watch(std::function<void(Step)> watcher);
    /// Tells the watcher; for the other decoders of pictures.
    static void tell(Step step);
    bool hasMore() const { return _reader.canRead(); }
    /// How long the frame read last stays, in milliseconds.
    int delay() const { return _reader.nextImageDelay(); }
    /// How often the frames repeat after their first run; -1 is for ever.
    int repeatCount() const { return _reader.loopCount(); }

private:
    QBuffer _buffer;
    QImageReader _reader;
    QString _refusal;
};

/// A still picture, or the first frame of an animated one.
inline Result<QImage> decodePicture(const QByteArray& bytes) {
    return PictureReader(bytes).read();
}

}  // namespace melvix::platform

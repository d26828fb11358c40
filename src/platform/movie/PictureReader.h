#pragma once

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <functional>

#include "platform/core/Result.h"

namespace melvix::platform {

/// The size at which a picture is shown, in the screen's pixels, so that it is decoded no larger than that. It only
/// ever makes a picture smaller, and keeps its proportions, and only one that it would shrink to less than half its
/// pixels. Made empty, it leaves a picture as it is.
struct ShownSize {
    /// The screen's pixels that the picture fills. With `covers`, it covers the box, as a picture cut to fit does;
    /// without, it fits within it.
    QSizeF box;
    bool covers = false;
    /// The most screen pixels that one of the picture's pixels takes, whatever the box: 0 for no such bound.
    double most = 0;

    bool isEmpty() const { return box.isEmpty() && most <= 0; }
    /// What a picture of `size` is decoded to.
    QSize of(QSize size) const;
    /// For a pool of pictures: one text for one size shown.
    QString key() const;
};

/// Decodes a PNG, JPEG or GIF picture, frame by frame. Its size is checked against `limits::fitsPicture` before any
/// pixel is allocated. Any thread may use one.
class PictureReader {
public:
    /// Every frame is decoded at `shown`, when that is smaller than the picture.
    explicit PictureReader(const QByteArray& bytes, const ShownSize& shown = {});

    /// The next frame, composed with those before it, in a format that paints fast. Fails after the last one.
    Result<QImage> read();
    /// The next frame as the decoder left it, sharing its pixels until the next read: far cheaper than `read` for a
    /// large frame that is let go of at once. `paintable` makes of it what `read` gives.
    Result<QImage> readShared();
    static void makePaintable(QImage& frame);

    /// For tests: told on the decoding thread of every frame read, with the size it was read at, and again when it
    /// is made paintable. Set it while nothing decodes.
    enum class Step { Read, MadePaintable };
    static void watch(std::function<void(Step, QSize)> watcher);
    /// Tells the watcher; for the other decoders of pictures.
    static void tell(Step step, QSize size);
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

/// A still picture, or the first frame of an animated one, no larger than it is `shown`.
inline Result<QImage> decodePicture(const QByteArray& bytes, const ShownSize& shown = {}) {
    return PictureReader(bytes, shown).read();
}

}  // namespace melvix::platform

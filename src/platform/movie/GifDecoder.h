#pragma once

#include <QByteArray>
#include <QImage>

#include <functional>
#include <limits>
#include <optional>

#include "platform/movie/GifReader.h"

namespace melvix::platform {

/// Reads the frames of a GIF in the order in which they show, run after run as often as the file repeats, each with
/// the moment of play at which it begins. One thread at a time may use it.
class GifDecoder {
public:
    struct Frame {
        qint64 number = 0;  ///< counted over all runs, from 0
        qint64 start = 0;   ///< in milliseconds of play
        qint64 delay = 1;   ///< how long it shows, in milliseconds; at least 1
        bool last = false;  ///< shows for good
        QImage image;       ///< null when it was not wanted
        QRect changed;      ///< where its picture differs from the one made before it, in the picture's pixels

        qint64 end() const { return last ? std::numeric_limits<qint64>::max() : start + delay; }
    };
    /// Told a frame before its picture is made; false passes over it, which costs little.
    using Wanted = std::function<bool(const Frame&)>;

    explicit GifDecoder(QByteArray bytes);
    GifDecoder(const GifDecoder&) = delete;
    GifDecoder& operator=(const GifDecoder&) = delete;

    const QByteArray& bytes() const { return _bytes; }
    /// Empty when the file can be shown, otherwise why not.
    const QString& refusal() const { return _refusal; }

    /// The next frame, or none after the last. A last frame that was passed over because the file said more would
    /// follow comes once more, with its picture. A picture larger than `most` is made smaller, to fit it.
    std::optional<Frame> next(const Wanted& wanted, QSize most = {});
    /// From now on passes over each whole run that would end by `time` and is not the last, once the length of a
    /// run is known. Returns how many frames it has passed over since it was last asked.
    qint64 passRunsEndingBy(qint64 time);

private:
    std::optional<Frame> endRun(const Wanted& wanted);
    void beginRun();
    void passRuns();

    QByteArray _bytes;
    QString _refusal;
    QSize _most;
    std::optional<GifReader> _reader;  ///< none once the frames have ended
    qint64 _number = 0;                ///< of the next frame
    qint64 _start = 0;                 ///< of the next frame
    int _inRun = 0;                    ///< frames read in this run
    int _repeatsLeft = 0;              ///< -1 for ever
    qint64 _runStart = 0;              ///< of this run, in milliseconds of play
    qint64 _runLength = 0;             ///< of the first run, in milliseconds, once it has ended
    int _framesInRun = 0;              ///< of the first run, once it has ended
    qint64 _passRunsBy = 0;
    qint64 _framesPassed = 0;          ///< in whole runs, since `passRunsEndingBy` was last asked
    std::optional<Frame> _passedOver;  ///< the frame read last, when it was not wanted
};

}  // namespace melvix::platform

/*
 * Plays a GIF from a short queue of decoded frames, with at most one worker decoding for the
 * current Decoding. Timer calls, moves of play time, going on stage and arriving frames lead to
 * update, which shows what is due, asks decodeAhead for more and sets the next wake-up. A worker's
 * frame comes back through arrive, which queues it and calls update again. Going back in time
 * replaces the whole Decoding, so results of the old one can be told apart and dropped.
 */
#include "platform/movie/GifAnimation.h"

#include <atomic>
#include <cmath>

#include "platform/core/Background.h"
#include "platform/core/Clock.h"
#include "platform/display/Stage.h"

namespace melvix::platform {

/// The decoder and what the workers are told. The event thread hands the decoder to one worker at a time.
struct GifAnimation::Decoding {
    // Kept so that restart can begin again with a new decoder.
    QByteArray bytes;
    Ref<GifDecoder> decoder;             ///< made by the first worker when none is given
    std::atomic<qint64> time = 0;        ///< of play, as the event thread last saw it
    std::atomic<quint64> frameSize = 0;  ///< of a frame's picture, as `pack` writes it; 0 for the GIF's own
    bool busy = false;                   ///< a worker has the decoder; event thread only

    explicit Decoding(QByteArray bytes, Ref<GifDecoder> decoder = nullptr)
        : bytes(std::move(bytes)), decoder(std::move(decoder)) {}
};

// With frames of 4,000,000 bytes, 8 would fit into BYTES_AHEAD, so FRAMES_AHEAD limits the queue
// to 3. With frames of 48,000,000 bytes none fits, and _framesAhead is 0: each is decoded only at
// its moment.
GifAnimation::GifAnimation(Ref<GifDecoder> decoder, const GifDecoder::Frame& first)
    : Bitmap(make<BitmapData>(first.image)),
      _size(first.image.size()),
      _framesAhead(std::min<size_t>(BYTES_AHEAD / std::max<qint64>(1, first.image.sizeInBytes()), FRAMES_AHEAD)),
      _decoding(make<Decoding>(decoder->bytes(), std::move(decoder))),
      _ended(first.last),
      _shownEnd(first.end()) {
    on(Event::ADDED_TO_STAGE, this, [this] {
        if (!_stilled) _onStageSince = Clock::now();
        update();
    });
    on(Event::REMOVED_FROM_STAGE, this, &GifAnimation::rest);
    decodeAhead();
}

qint64 GifAnimation::time() const {
    return _played + (_onStageSince ? Clock::now() - *_onStageSince : 0);
}

void GifAnimation::setTime(qint64 milliseconds) {
    _played = std::max<qint64>(0, milliseconds);
    if (_onStageSince) _onStageSince = Clock::now();
    // The decoder only goes forward, so a moment before the shown frame needs a fresh start. With
    // a frame shown from 300 to 400, moving to 250 restarts, while moving to 450 just passes
    // frames over.
    if (_played < _shownStart) restart();
    update();
}

bool GifAnimation::showsItsMoment() const {
    const qint64 now = time();
    return _ended || (_shownNumber >= 0 && _shownStart <= now && now < _shownEnd);
}

void GifAnimation::still(bool stilled) {
    if (std::exchange(_stilled, stilled) == stilled) return;
    if (stilled) return rest();
    if (!stage()) return;
    // Off the stage the clock stays stopped; ADDED_TO_STAGE starts it later.
    _onStageSince = Clock::now();
    update();
}

void GifAnimation::rest() {
    // Play time is banked before the start mark is cleared, since time() reads both.
    _played = time();
    _onStageSince.reset();
    _wake.cancelCallbacks();
}

void GifAnimation::restart() {
    // A worker may still be using the old Decoding and holds its own reference, so it is replaced,
    // never reset.
    _decoding = make<Decoding>(_decoding->bytes);
    _waiting.clear();
    _unshownChange = {};
    _ended = false;
    _shownNumber = -1;
    // An end of 0 lets decodeAhead ask for a frame at once, even when none may wait.
    _shownStart = _shownEnd = 0;
}

namespace {

constexpr int SIDE_BITS = 32;

// Puts both sides into one number, so that a worker reads them together from a single atomic:
// 640x360 becomes 640 << 32 | 360. An invalid size becomes 0, which unpack turns back into an
// invalid one.
quint64 pack(QSize size) {
    return size.isValid() ? quint64(size.width()) << SIDE_BITS | quint64(size.height()) : 0;
}

QSize unpack(quint64 packed) {
    return packed == 0 ? QSize() : QSize(int(packed >> SIDE_BITS), int(packed & 0xFFFFFFFF));
}

}  // namespace

QSize GifAnimation::frameSize() const {
    const Stage* const on = stage();
    if (!on) return {};
    const QSize screen = on->resolution();
    if (_size.width() <= screen.width() && _size.height() <= screen.height()) return {};
    // How long a pixel's sides are on the screen, however it is turned
    const QTransform matrix =
        concatenatedMatrix() * QTransform::fromScale(double(screen.width()) / std::max(1, on->stageWidth()),
                                                     double(screen.height()) / std::max(1, on->stageHeight()));
    // The length of the transformed unit vector, so a quarter turn, with m11 at 0 and m12 at 1,
    // still gives 1. At a scale of 0.25 a 4000x2000 GIF gets frames of 1000x500; scales above 1
    // count as 1.
    const double across = std::hypot(matrix.m11(), matrix.m12());
    const double down = std::hypot(matrix.m21(), matrix.m22());
    const QSize shown(int(std::ceil(std::min(1.0, across) * _size.width())),
                      int(std::ceil(std::min(1.0, down) * _size.height())));
    return shown == _size ? QSize() : shown.expandedTo({1, 1});
}

void GifAnimation::pixelsChanged(const BitmapData& bitmap, const QRect& area) {
    // The picture may be smaller than the GIF; smoothing spreads a pixel of it to its neighbours.
    const double across = double(_size.width()) / std::max(1, bitmap.width());
    // For a GIF 4000 wide whose picture is 1000 wide, a change at x 10 to 15 covers 40 to 60 in
    // the GIF, and is widened to 35 to 65.
    const double down = double(_size.height()) / std::max(1, bitmap.height());
    contentChanged(QRectF(area.x() * across, area.y() * down, area.width() * across, area.height() * down)
                       .adjusted(-across - 1, -down - 1, across + 1, down + 1) &
                   contentBounds());
}

void GifAnimation::update() {
    const qint64 now = time();
    // Told to the worker first, so that it can pass over frames that are already late.
    _decoding->time = now;
    std::optional<Frame> due;
    // With frames starting at 100, 140 and 180 and play at 150, the first is passed over, the
    // second shows and the third waits.
    while (!_waiting.empty() && _waiting.front().start <= now) {
        if (due) {
            ++_statistics.passedOver;
            // The next picture shown differs from the present one here too, so this area must be
            // repainted with it.
            _unshownChange |= due->changed;
        }
        due = std::move(_waiting.front());
        _waiting.pop_front();
    }
    if (due) show(std::move(*due));
    _statistics.mostWaiting = std::max(_statistics.mostWaiting, _waiting.size());
    decodeAhead();
    if (!_waiting.empty()) {
        wakeAt(_waiting.front().start);
    } else if (!_ended && !_decoding->busy) {
        // Reached when decodeAhead holds back until the shown frame ends. While a worker is busy
        // no wake-up is needed, as its arrival calls update.
        wakeAt(_shownEnd);  // when the next frame is to be decoded
    }
    // Moving the frame out leaves the optional set, so it still tells that one has shown. The
    // event goes last, when a listener that moves play finds the state complete.
    if (due) dispatch(Event::CHANGE);
}

void GifAnimation::show(Frame frame) {
    _shownNumber = frame.number;
    _shownStart = frame.start;
    _shownEnd = frame.end();
    _ended = _ended || frame.last;
    ++_statistics.shown;
    bitmapData()->setImage(frame.image, std::exchange(_unshownChange, QRect()) | frame.changed);
}

void GifAnimation::wakeAt(qint64 start) {
    // Keeps at most one wake-up pending. An overdue moment still waits 1 millisecond.
    _wake.cancelCallbacks();
    if (!_onStageSince) return;
    callAfter(double(std::max<qint64>(1, start - time())), &_wake, [this] { update(); });
}

void GifAnimation::decodeAhead() {
    if (_ended || _decoding->busy) return;
    // With no room for waiting frames, decoding starts only when the shown frame has ended and
    // nothing waits; otherwise it goes on until the queue is full.
    if (_framesAhead == 0 ? !_waiting.empty() || time() < _shownEnd : _waiting.size() >= _framesAhead) return;
    const Ref<Decoding> decoding = _decoding;
    decoding->busy = true;
    decoding->frameSize = pack(frameSize());
    const auto work = [decoding, after = _shownNumber] {
        Arrival arrival;
        // Frames up to the shown one are refused without being counted, and late ones are counted.
        // The last frame is taken however late, so that play ends on it. The time is read anew for
        // each frame, so a move of play during decoding counts.
        const auto wanted = [&](const Frame& frame) {
            if (frame.number <= after) return false;
            const bool inTime = frame.last || frame.end() > decoding->time;
            if (!inTime) ++arrival.passedOver;
            return inTime;
        };
        if (!decoding->decoder) decoding->decoder = make<GifDecoder>(decoding->bytes);
        // A frame that comes without a picture is dropped and the next one is asked for.
        do {
            arrival.passedOver += decoding->decoder->passRunsEndingBy(decoding->time);
            arrival.frame = decoding->decoder->next(wanted, unpack(decoding->frameSize));
        } while (arrival.frame && arrival.frame->image.isNull());
        return arrival;
    };
    computeInBackground(this, work, [this, decoding](Arrival arrival) { arrive(decoding, std::move(arrival)); });
}

void GifAnimation::arrive(const Ref<Decoding>& decoding, Arrival arrival) {
    // The frame belongs to play before a restart; its busy flag is that of the old Decoding, so
    // nothing here needs changing.
    if (decoding != _decoding) return;
    decoding->busy = false;
    _statistics.passedOver += arrival.passedOver;
    auto& frame = arrival.frame;
    if (!frame) {
        _ended = true;
        return dispatch(Event::CHANGE);
    }
    if (frame->number <= _shownNumber) {
        _unshownChange |= frame->changed;
        return decodeAhead();
    }
    // One worker at a time and a decoder that goes forward keep the queue in order of play.
    _waiting.push_back(std::move(*frame));
    update();
}

}  // namespace melvix::platform

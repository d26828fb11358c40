/*
 * Plays or records through one PulseAudio stream whose loop runs on a thread of its own. The
 * constructor only begins to connect and returns; on the loop's thread a ready context opens the
 * stream, and a ready stream turns `_state` from `Connecting` to `Ready`. Failures and the
 * time-out turn it to `Lost`, which is final. The methods for sound data take the loop's lock
 * before they look at the state, because the callbacks change it.
 */
#include "platform/media/audio/SoundServerStream.h"

#include <pulse/context.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include "platform/media/audio/StereoFrame.h"

namespace melvix::platform {
namespace {

// One limit for context and stream together, counted from the constructor.
constexpr pa_usec_t CONNECT_USEC = 2 * PA_USEC_PER_SEC;
constexpr auto UNSET = uint32_t(-1);

}  // namespace

/// Keeps the stream's thread out while it lives.
class SoundServerStream::Held {
public:
    // Not for use in the callbacks: they run on the loop's thread, which already holds the lock,
    // and PulseAudio forbids locking there.
    explicit Held(pa_threaded_mainloop* loop) : _loop(loop) { pa_threaded_mainloop_lock(_loop); }
    ~Held() { pa_threaded_mainloop_unlock(_loop); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

private:
    pa_threaded_mainloop* _loop;
};

SoundServerStream::SoundServerStream(Direction direction, int channels, double bufferSeconds, const QByteArray& device)
    : _loop(pa_threaded_mainloop_new()),
      _direction(direction),
      _channels(channels),
      _bufferBytes(uint32_t(framesOf(bufferSeconds) * channels * int(sizeof(int16_t)))),
      _device(device) {
    if (_loop) _context = pa_context_new(pa_threaded_mainloop_get_api(_loop), "Melvix");
    // Set before connecting, so that no change of state is missed.
    if (_context) pa_context_set_state_callback(_context, contextChanged, this);
    // Starting a sound server is the desktop's business.
    if (!_context || pa_context_connect(_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        _state = State::Lost;
        return;
    }
    // A server that takes the connection and never answers.
    pa_context_rttime_new(
        _context, pa_rtclock_now() + CONNECT_USEC,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* self) {
            auto& stream = *static_cast<SoundServerStream*>(self);
            // Does nothing once the stream is ready or lost. A context that is ready while its
            // stream is not still counts as connecting, and is given up.
            if (stream._state == State::Connecting) stream.lose();
        },
        this);
    // The thread starts last, so the setting up above needs no lock.
    if (pa_threaded_mainloop_start(_loop) < 0) _state = State::Lost;
}

SoundServerStream::~SoundServerStream() {
    // Waits for the thread to end, so the lock must not be held here: the thread may need it to
    // finish.
    if (_loop) pa_threaded_mainloop_stop(_loop);
    // The thread has ended: nothing is called back any more.
    if (_stream) {
        pa_stream_disconnect(_stream);
        pa_stream_unref(_stream);
    }
    if (_context) {
        pa_context_disconnect(_context);
        pa_context_unref(_context);
    }
    // This frees the time-out too.
    if (_loop) pa_threaded_mainloop_free(_loop);
}

void SoundServerStream::contextChanged(pa_context* context, void* self) {
    auto& stream = *static_cast<SoundServerStream*>(self);
    const auto state = pa_context_get_state(context);
    // Testing `_stream` keeps this to one stream for each object.
    if (state == PA_CONTEXT_READY && !stream._stream) stream.openStream();
    // Also reached long after connecting, as when the server goes away.
    if (!PA_CONTEXT_IS_GOOD(state)) stream.lose();
}

void SoundServerStream::streamChanged(pa_stream* stream, void* self) {
    auto& owner = *static_cast<SoundServerStream*>(self);
    const auto state = pa_stream_get_state(stream);
    // Only from `Connecting`: a stream that was given up at the time-out stays lost even if the
    // server answers later.
    if (state == PA_STREAM_READY && owner._state == State::Connecting) owner._state = State::Ready;
    if (!PA_STREAM_IS_GOOD(state)) owner.lose();
}

// Called from `contextChanged` on the loop's thread, hence under the lock that guards `_stream`
// from the other methods.
void SoundServerStream::openStream() {
    const pa_sample_spec format{.format = PA_SAMPLE_S16LE, .rate = MIX_RATE, .channels = uint8_t(_channels)};
    _stream = pa_stream_new(_context, "Melvix", &format, nullptr);
    if (!_stream) return lose();
    pa_stream_set_state_callback(_stream, streamChanged, this);
    const char* name = _device.isEmpty() ? nullptr : _device.constData();
    int connected = 0;
    if (_direction == Direction::Playback) {
        // `tlength` is how much the server aims to hold ahead. For 1000 stereo frames
        // `_bufferBytes` is 1000 × 2 × 2 = 4000.
        const pa_buffer_attr buffer{
            .maxlength = UNSET, .tlength = _bufferBytes, .prebuf = UNSET, .minreq = UNSET, .fragsize = UNSET};
        // The timing flags let `played` answer from an estimate between the server's updates.
        const auto flags =
            pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);
        connected = pa_stream_connect_playback(_stream, name, &buffer, flags, nullptr, nullptr);
    } else {
        const pa_buffer_attr buffer{
            .maxlength = UNSET, .tlength = UNSET, .prebuf = UNSET, .minreq = UNSET, .fragsize = _bufferBytes};
        connected = pa_stream_connect_record(_stream, name, &buffer, PA_STREAM_ADJUST_LATENCY);
    }
    if (connected < 0) lose();
}

void SoundServerStream::lose() {
    // Only marks the loss. This can run inside a callback of the stream or context, so both are
    // kept until the destructor.
    _state = State::Lost;
}

size_t SoundServerStream::writable() {
    const Held held(_loop);
    // `Ready` is set only by the stream's own callback, so `_stream` is not null when it is used
    // here.
    const size_t bytes = _state == State::Ready ? pa_stream_writable_size(_stream) : 0;
    return bytes == size_t(-1) ? 0 : bytes;
}

void SoundServerStream::write(const void* data, size_t bytes) {
    const Held held(_loop);
    // Data that comes while connecting or after a loss is dropped without notice. Otherwise
    // PulseAudio copies it, as no free callback is given.
    if (_state == State::Ready) pa_stream_write(_stream, data, bytes, nullptr, 0, PA_SEEK_RELATIVE);
}

int64_t SoundServerStream::played() {
    const Held held(_loop);
    pa_usec_t heard = 0;
    // 0 until the stream is ready and has timing data, and again once it is lost.
    return _state == State::Ready && pa_stream_get_time(_stream, &heard) == 0 ? framesOf(double(heard) / 1e6) : 0;
}

QByteArray SoundServerStream::read() {
    // Held through the whole loop, because a peeked piece belongs to the stream until it is
    // dropped.
    const Held held(_loop);
    QByteArray bytes;
    while (_state == State::Ready && pa_stream_readable_size(_stream) > 0) {
        const void* data = nullptr;
        size_t length = 0;
        // A length of 0 means that nothing is waiting, and then there is nothing to drop either.
        if (pa_stream_peek(_stream, &data, &length) < 0 || length == 0) break;
        // A hole in what was recorded is silence.
        data ? bytes.append(static_cast<const char*>(data), qsizetype(length)) : bytes.append(qsizetype(length), '\0');
        pa_stream_drop(_stream);
    }
    return bytes;
}

}  // namespace melvix::platform

/*
 * Plays or records through one PulseAudio stream on a main loop that turns only when it is called.
 * The constructor turns it until first the context and then the stream is ready, has failed or has
 * timed out. After that, `poll` has to keep turning it, or no news of the server gets in. Reading,
 * writing and asking the time check `ready` first, so a lost stream gives nothing or 0.
 */
#include "platform/media/audio/SoundServer.h"

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include <chrono>
#include <thread>

#include "platform/media/audio/StereoFrame.h"

namespace melvix::platform {
namespace {

// The limit of one wait. The constructor can wait twice, for the context and for the stream.
constexpr auto CONNECT_TIME = std::chrono::seconds(2);
// PulseAudio reads this in a buffer attribute as a value left to the server.
constexpr auto UNSET = uint32_t(-1);

/// Runs the loop until `done` holds or the time-out passes; false when it never held.
template <class Done>
bool runUntil(pa_mainloop* loop, Done done) {
    const auto deadline = std::chrono::steady_clock::now() + CONNECT_TIME;
    while (!done()) {
        // Does not block, and returns how many events it handled. The short sleep after 0 keeps
        // the wait from using a whole core.
        const int handled = pa_mainloop_iterate(loop, 0, nullptr);
        if (handled < 0 || std::chrono::steady_clock::now() > deadline) return false;
        if (handled == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

/// Connects a context, as `reachable` and every stream do. Null without a server that answers.
pa_context* connectedContext(pa_mainloop* loop) {
    pa_context* context = pa_context_new(pa_mainloop_get_api(loop), "Melvix");
    if (!context) return nullptr;
    // Starting a sound server is the desktop's business.
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0 &&
        runUntil(loop,
                 [&] {
                     // A failed state ends the wait as well, so success of `runUntil` does not yet
                     // mean a connection; the state is compared once more below.
                     const auto state = pa_context_get_state(context);
                     return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
                 }) &&
        pa_context_get_state(context) == PA_CONTEXT_READY) {
        return context;
    }
    pa_context_unref(context);
    return nullptr;
}

}  // namespace

SoundServerStream::SoundServerStream(Direction direction, int channels, double bufferSeconds, const QByteArray& device)
    : _loop(pa_mainloop_new()), _frameBytes(channels * int(sizeof(int16_t))) {
    _context = connectedContext(_loop);
    if (!_context) return;

    const pa_sample_spec format{.format = PA_SAMPLE_S16LE, .rate = MIX_RATE, .channels = uint8_t(channels)};
    _stream = pa_stream_new(_context, "Melvix", &format, nullptr);
    if (!_stream) return;
    // A stereo frame has 2 × 2 = 4 bytes, so a buffer of 1000 frames asks for 4000.
    const auto bytes = uint32_t(framesOf(bufferSeconds) * _frameBytes);
    const char* name = device.isEmpty() ? nullptr : device.constData();
    int connected = 0;
    if (direction == Direction::Playback) {
        const pa_buffer_attr buffer{
            .maxlength = UNSET, .tlength = bytes, .prebuf = UNSET, .minreq = UNSET, .fragsize = UNSET};
        // With interpolated timing, `played` gets an estimate that moves on between the server's
        // updates, without a round trip for each question.
        const auto flags =
            pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY);
        connected = pa_stream_connect_playback(_stream, name, &buffer, flags, nullptr, nullptr);
    } else {
        // Recording is governed by the size of the delivered pieces, `fragsize`, where playback
        // has its target fill, `tlength`.
        const pa_buffer_attr buffer{
            .maxlength = UNSET, .tlength = UNSET, .prebuf = UNSET, .minreq = UNSET, .fragsize = bytes};
        connected = pa_stream_connect_record(_stream, name, &buffer, PA_STREAM_ADJUST_LATENCY);
    }
    if (connected < 0 || !runUntil(_loop, [this] {
            const auto state = pa_stream_get_state(_stream);
            return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
        })) {
        // After a time-out this keeps a late answer from making the stream ready after all.
        pa_stream_disconnect(_stream);
    }
}

SoundServerStream::~SoundServerStream() {
    // Stream, context, loop: each uses the one after it, so they go in this order.
    if (_stream) {
        pa_stream_disconnect(_stream);
        pa_stream_unref(_stream);
    }
    if (_context) {
        pa_context_disconnect(_context);
        pa_context_unref(_context);
    }
    pa_mainloop_free(_loop);
}

bool SoundServerStream::reachable() {
    pa_mainloop* loop = pa_mainloop_new();
    pa_context* context = connectedContext(loop);
    if (context) {
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    pa_mainloop_free(loop);
    // The context is already released; its pointer is only compared here, not followed.
    return context != nullptr;
}

bool SoundServerStream::ready() const {
    // `_stream` is set only when there is a context, so testing it first also covers a null
    // `_context`.
    return _stream && pa_context_get_state(_context) == PA_CONTEXT_READY &&
           pa_stream_get_state(_stream) == PA_STREAM_READY;
}

bool SoundServerStream::poll() {
    // Goes on until nothing is pending (0) or the loop fails (negative).
    while (pa_mainloop_iterate(_loop, 0, nullptr) > 0) {
    }
    return ready();
}

size_t SoundServerStream::writable() const {
    const size_t bytes = ready() ? pa_stream_writable_size(_stream) : 0;
    // PulseAudio reports an error as the largest `size_t`, which would look like endless room.
    return bytes == size_t(-1) ? 0 : bytes;
}

void SoundServerStream::write(const void* data, size_t bytes) {
    // Without a free callback PulseAudio copies the data, so the caller may reuse its buffer at
    // once.
    if (ready()) pa_stream_write(_stream, data, bytes, nullptr, 0, PA_SEEK_RELATIVE);
}

int64_t SoundServerStream::played() const {
    pa_usec_t heard = 0;
    // The time is in microseconds: 500000 becomes 0.5 s and then frames. Before the first timing
    // data arrives the call fails, and the answer is 0.
    return ready() && pa_stream_get_time(_stream, &heard) == 0 ? framesOf(double(heard) / 1e6) : 0;
}

QByteArray SoundServerStream::read() {
    QByteArray bytes;
    while (ready() && pa_stream_readable_size(_stream) > 0) {
        const void* data = nullptr;
        size_t length = 0;
        if (pa_stream_peek(_stream, &data, &length) < 0 || length == 0) break;
        // A hole in what was recorded is silence.
        data ? bytes.append(static_cast<const char*>(data), qsizetype(length)) : bytes.append(qsizetype(length), '\0');
        // The piece stays at the front until it is dropped, and `data` is valid only until then,
        // so the copy comes first.
        pa_stream_drop(_stream);
    }
    return bytes;
}

}  // namespace melvix::platform

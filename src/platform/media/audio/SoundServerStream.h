#pragma once

#include <QByteArray>

#include <atomic>
#include <cstdint>

struct pa_context;
struct pa_stream;
struct pa_threaded_mainloop;

namespace melvix::platform {

/// One stream of 16-bit sound at the mixing rate to or from the desktop's sound server, on a connection of its own.
/// What the server sends is handled at once on a thread of the stream's own, so nothing here waits for the server:
/// the stream connects while its maker goes on, and is `Lost` when it is not ready within two seconds, or is lost
/// later. It never starts a server. A server that is restarted, or started after Melvix, is found by the next stream.
/// The other members may be called from any one thread; each holds the stream's thread off for a moment only.
class SoundServerStream {
public:
    enum class Direction { Playback, Record };
    enum class State { Connecting, Ready, Lost };

    /// `device` is a sink or source of the server; empty for the default one.
    SoundServerStream(Direction direction, int channels, double bufferSeconds, const QByteArray& device = {});
    ~SoundServerStream();
    SoundServerStream(const SoundServerStream&) = delete;
    SoundServerStream& operator=(const SoundServerStream&) = delete;

    State state() const { return _state; }

    /// Playback: the bytes that may be written now, and the writing.
    size_t writable();
    void write(const void* data, size_t bytes);
    /// Playback: the frames that have been heard.
    int64_t played();

    /// Record: what has arrived since the last call.
    QByteArray read();

private:
    class Held;

    // These run on the stream's thread.
    static void contextChanged(pa_context* context, void* self);
    static void streamChanged(pa_stream* stream, void* self);
    void openStream();
    void lose();

    pa_threaded_mainloop* _loop = nullptr;
    pa_context* _context = nullptr;
    pa_stream* _stream = nullptr;
    Direction _direction;
    int _channels;
    uint32_t _bufferBytes;
    QByteArray _device;
    std::atomic<State> _state = State::Connecting;
};

}  // namespace melvix::platform

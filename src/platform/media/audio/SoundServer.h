#pragma once

#include <QByteArray>

#include <cstdint>

struct pa_context;
struct pa_mainloop;
struct pa_stream;

namespace melvix::platform {

/// One stream of 16-bit sound at the mixing rate to or from the desktop's sound server, on a connection of its own.
/// Whoever made it drives it by calling `poll` now and then, on one thread; nothing here waits longer than the time-out
/// of connecting. A server that is restarted, or started after Melvix, is found by the next stream that is made.
class SoundServerStream {
public:
    enum class Direction { Playback, Record };

    /// `device` is a sink or source of the server; empty for the default one. See `ready`.
    SoundServerStream(Direction direction, int channels, double bufferSeconds, const QByteArray& device = {});
    ~SoundServerStream();
    SoundServerStream(const SoundServerStream&) = delete;
    SoundServerStream& operator=(const SoundServerStream&) = delete;

    /// Whether a sound server answers. It never starts one.
    static bool reachable();

    /// Connected, and not lost since.
    bool ready() const;
    /// Handles what the server sent; false once the stream is lost.
    bool poll();

    /// Playback: the bytes that may be written now, and the writing.
    size_t writable() const;
    void write(const void* data, size_t bytes);
    /// Playback: the frames that have been heard.
    int64_t played() const;

    /// Record: what has arrived since the last call.
    QByteArray read();

private:
    pa_mainloop* _loop = nullptr;
    pa_context* _context = nullptr;
    pa_stream* _stream = nullptr;
    int _frameBytes = 0;
};

}  // namespace melvix::platform

#pragma once

#include <QByteArray>
#include <QHash>

#include "platform/core/Result.h"

namespace melvix::platform {

/// Reads an HTTP/1.x reply as its bytes arrive: the head, within `limits::MAX_HTTP_HEAD_BYTES`, then the body as
/// its length, its chunks or the end of the connection frame it. Heads of informational replies are passed over, and
/// count towards the cap. The framing of chunks may not outweigh their bytes by more than a head.
class HttpReader {
public:
    struct Head {
        int status = 0;
        /// By lower-case name; lines of one name are joined with ", ".
        QHash<QByteArray, QByteArray> fields;

        QByteArray field(const QByteArray& lowerCaseName) const { return fields.value(lowerCaseName); }
    };

    /// A reply to a HEAD request has no body, whatever its head says.
    explicit HttpReader(bool bodiless = false) : _bodiless(bodiless) {}

    /// Takes the next bytes of the connection. Fails when the reply is malformed or its head too long; the reader
    /// then takes nothing more.
    Result<> read(QByteArray bytes);
    /// The connection has ended: a body that lasts until then is whole, any other reply is cut.
    Result<> readEnd();

    bool hasHead() const { return _stage > Stage::Head; }
    const Head& head() const { return _head; }
    /// The size that the head gives the body, or -1.
    qint64 bodyLength() const { return _bodyLength; }
    /// The body's bytes read since the last call.
    QByteArray takeBody() { return std::exchange(_body, {}); }
    bool done() const { return _stage == Stage::Done; }

private:
    enum class Stage { Head, Sized, UntilEnd, ChunkLine, ChunkData, ChunkEnd, Trailer, Done, Failed };

    Result<> step();
    Result<> readHead();
    Result<> frameBody();
    Result<> readChunkLine();
    Result<> readChunkData();
    Result<> readChunkEnd();
    Result<> readTrailer();
    /// Fails when the chunks' sizes and line ends come to more than their bytes, and a head, would.
    Result<> countFraming(qsizetype bytes);
    void takeFromBuffer(qsizetype count);
    Result<> failure(const QString& reason);

    bool _bodiless;
    Stage _stage = Stage::Head;
    QByteArray _buffer;
    qsizetype _scanned = 0;  ///< of the buffer, looked through for the end of the head
    qsizetype _headBytes = 0;
    Head _head;
    qint64 _bodyLength = -1;
    qint64 _left = 0;  ///< of the sized body or of the chunk
    qint64 _bodyBytes = 0;
    qint64 _framingBytes = 0;  ///< of the chunks, apart from their bytes
    QByteArray _body;
};

}  // namespace melvix::platform

#include "platform/io/HttpReader.h"

#include "platform/core/Limits.h"

namespace melvix::platform {
namespace {

constexpr qsizetype MAX_CHUNK_LINE_BYTES = 4096;
constexpr int HEX = 16;
constexpr int NO_CONTENT = 204, NOT_MODIFIED = 304, SWITCHING_PROTOCOLS = 101;
constexpr int STATUS_DIGITS = 3;

/// Where the first empty line ends, or -1. Bare line feeds count as line ends too.
qsizetype endOfHead(const QByteArray& bytes, qsizetype from) {
    for (qsizetype at = bytes.indexOf('\n', from); at >= 0; at = bytes.indexOf('\n', at + 1)) {
        if (at >= 1 && bytes[at - 1] == '\n') return at + 1;
        if (at >= 2 && bytes[at - 1] == '\r' && bytes[at - 2] == '\n') return at + 1;
    }
    return -1;
}

QList<QByteArray> linesOf(QByteArrayView text) {
    QList<QByteArray> lines;
    for (const QByteArray& line : text.toByteArray().split('\n')) {
        lines.push_back(line.endsWith('\r') ? line.chopped(1) : line);
    }
    return lines;
}

std::optional<int> statusOf(const QByteArray& line) {
    const QList<QByteArray> parts = line.split(' ');
    if (parts.size() < 2 || !parts[0].startsWith("HTTP/1.") || parts[1].size() != STATUS_DIGITS) return std::nullopt;
    bool ok = false;
    const int status = parts[1].toInt(&ok);
    return ok ? std::optional(status) : std::nullopt;
}

std::optional<qint64> lengthOf(const QByteArray& text) {
    const bool digits = !text.isEmpty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
    bool ok = false;
    const qint64 length = digits ? text.toLongLong(&ok) : 0;
    return ok ? std::optional(length) : std::nullopt;
}

}  // namespace

Result<> HttpReader::read(QByteArray bytes) {
    if (_stage == Stage::Failed) return Failure{"the reply is malformed"};
    if (_stage == Stage::Done) return {};
    if (_buffer.isEmpty()) {
        _buffer = std::move(bytes);
    } else {
        _buffer += bytes;
    }
    while (!_buffer.isEmpty() && _stage != Stage::Done) {
        const qsizetype before = _buffer.size();
        const Stage stage = _stage;
        if (auto stepped = step(); !stepped) return stepped;
        if (_buffer.size() == before && _stage == stage) break;  // waits for more
    }
    return {};
}

Result<> HttpReader::readEnd() {
    if (_stage == Stage::UntilEnd) _stage = Stage::Done;
    if (_stage == Stage::Done) return {};
    return failure(hasHead() ? "the body is cut" : "the connection closed before the head");
}

Result<> HttpReader::step() {
    switch (_stage) {
        case Stage::Head: return readHead();
        case Stage::Sized: {
            const qsizetype count = qsizetype(std::min<qint64>(_left, _buffer.size()));
            takeFromBuffer(count);
            if ((_left -= count) == 0) _stage = Stage::Done;
            return {};
        }
        case Stage::UntilEnd: takeFromBuffer(_buffer.size()); return {};
        case Stage::ChunkLine: return readChunkLine();
        case Stage::ChunkData: return readChunkData();
        case Stage::ChunkEnd: return readChunkEnd();
        case Stage::Trailer: return readTrailer();
        default: return {};
    }
}

Result<> HttpReader::readHead() {
    const qsizetype end = endOfHead(_buffer, std::max<qsizetype>(0, _scanned - 2));
    if (end < 0) {
        _scanned = _buffer.size();
        if (_headBytes + _buffer.size() > limits::MAX_HTTP_HEAD_BYTES) return failure("the head is too long");
        return {};
    }
    if ((_headBytes += end) > limits::MAX_HTTP_HEAD_BYTES) return failure("the head is too long");
    const QList<QByteArray> lines = linesOf(QByteArrayView(_buffer).first(end));
    _buffer.remove(0, end);
    _scanned = 0;

    const auto status = statusOf(lines.value(0));
    if (!status) return failure("the reply is not HTTP");
    _head = {*status, {}};
    for (qsizetype at = 1; at < lines.size(); ++at) {
        const qsizetype colon = lines[at].indexOf(':');
        if (colon <= 0) continue;
        const QByteArray name = lines[at].first(colon).trimmed().toLower();
        const QByteArray value = lines[at].mid(colon + 1).trimmed();
        QByteArray& field = _head.fields[name];
        field = field.isEmpty() ? value : field + ", " + value;
    }
    if (*status == SWITCHING_PROTOCOLS) return failure("the server switches protocols");
    if (*status / 100 == 1) return {};  // a head of its own, with the real one after it
    return frameBody();
}

Result<> HttpReader::frameBody() {
    const int status = _head.status;
    if (_bodiless || status == NO_CONTENT || status == NOT_MODIFIED) {
        _stage = Stage::Done;
        return {};
    }
    if (_head.field("transfer-encoding").toLower().trimmed().endsWith("chunked")) {
        _stage = Stage::ChunkLine;
        return {};
    }
    const QByteArray length = _head.field("content-length");
    if (length.isEmpty()) {
        _stage = Stage::UntilEnd;
        return {};
    }
    const auto sized = lengthOf(length);
    if (!sized) return failure("the body's length is malformed");
    _bodyLength = _left = *sized;
    _stage = _left > 0 ? Stage::Sized : Stage::Done;
    return {};
}

Result<> HttpReader::readChunkLine() {
    const qsizetype end = _buffer.indexOf('\n');
    if (end < 0 || end > MAX_CHUNK_LINE_BYTES) {
        return _buffer.size() > MAX_CHUNK_LINE_BYTES ? failure("a chunk's size is malformed") : Result<>();
    }
    const QByteArray size = _buffer.first(end).split(';').first().trimmed();
    _buffer.remove(0, end + 1);
    bool ok = !size.isEmpty() && size.size() <= HEX;
    _left = ok ? size.toLongLong(&ok, HEX) : 0;
    if (!ok || _left < 0) return failure("a chunk's size is malformed");
    _stage = _left > 0 ? Stage::ChunkData : Stage::Trailer;
    return countFraming(end + 1);
}

Result<> HttpReader::readChunkData() {
    const qsizetype count = qsizetype(std::min<qint64>(_left, _buffer.size()));
    takeFromBuffer(count);
    if ((_left -= count) == 0) _stage = Stage::ChunkEnd;
    return {};
}

Result<> HttpReader::readChunkEnd() {
    if (_buffer == "\r") return {};  // the line feed is still to come
    const qsizetype lineEnd = _buffer.startsWith('\n') ? 1 : _buffer.startsWith("\r\n") ? 2 : 0;
    if (lineEnd == 0) return failure("a chunk does not end where its size says");
    _buffer.remove(0, lineEnd);
    _stage = Stage::ChunkLine;
    return countFraming(lineEnd);
}

Result<> HttpReader::readTrailer() {
    const qsizetype end = _buffer.indexOf('\n');
    if (end < 0) {
        if (_headBytes + _buffer.size() > limits::MAX_HTTP_HEAD_BYTES) return failure("the trailer is too long");
        return {};
    }
    if ((_headBytes += end + 1) > limits::MAX_HTTP_HEAD_BYTES) return failure("the trailer is too long");
    const bool last = _buffer.first(end).trimmed().isEmpty();
    _buffer.remove(0, end + 1);
    if (last) _stage = Stage::Done;
    return {};
}

Result<> HttpReader::countFraming(qsizetype bytes) {
    _framingBytes += bytes;
    if (_framingBytes <= limits::MAX_HTTP_HEAD_BYTES + _bodyBytes) return {};
    return failure("the chunks are mostly framing");
}

void HttpReader::takeFromBuffer(qsizetype count) {
    _bodyBytes += count;
    if (count == _buffer.size() && _body.isEmpty()) {
        _body = std::exchange(_buffer, {});
        return;
    }
    _body += QByteArrayView(_buffer).first(count);
    _buffer.remove(0, count);
}

Result<> HttpReader::failure(const QString& reason) {
    _stage = Stage::Failed;
    _buffer = {};
    return Failure{reason};
}

}  // namespace melvix::platform

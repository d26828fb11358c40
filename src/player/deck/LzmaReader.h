#pragma once

#include <QByteArray>

#include <memory>

#include "platform/core/Limits.h"
#include "platform/core/Result.h"

namespace melvix::player {

/// Decodes data of the legacy .lzma format piece by piece, so that the whole is never in memory twice. It gives exactly
/// as many bytes as the header states.
class LzmaReader {
public:
    /// Fails for a damaged header, for a size beyond `maxBytes` and for a dictionary beyond the limits.
    static Result<std::unique_ptr<LzmaReader>> open(const QByteArray& bytes,
                                                    qint64 maxBytes = limits::MAX_INFLATED_BYTES);
    ~LzmaReader();

    qint64 bytesAvailable() const { return _left; }
    /// Fails when fewer are left, or the data is damaged.
    Result<QByteArray> read(qint64 count);
    /// The same, keeping none of them.
    Result<> skip(qint64 count);

private:
    struct Stream;

    LzmaReader(QByteArray input, qint64 size);
    Result<> decodeInto(char* bytes, qint64 count);

    QByteArray _input;
    std::unique_ptr<Stream> _stream;
    qint64 _left;
};

}  // namespace melvix::player

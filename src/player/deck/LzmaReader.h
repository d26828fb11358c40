#pragma once

#include <QByteArray>

#include <memory>

#include "platform/core/BytePipe.h"
#include "platform/core/Limits.h"
#include "platform/core/Result.h"

namespace melvix::player {

/// Decodes data of the legacy .lzma format piece by piece, as it arrives, so that the whole is never in memory twice.
/// It gives exactly as many bytes as the header states.
class LzmaReader {
public:
    /// Fails for a damaged header, for a size beyond `maxBytes` and for a dictionary beyond the limits.
    /// It waits for the data that it needs, on the thread that calls it.
    static Result<std::unique_ptr<LzmaReader>> open(Ref<BytePipe> input, qint64 maxBytes = limits::MAX_INFLATED_BYTES);
    ~LzmaReader();

    qint64 bytesAvailable() const { return _left; }
    /// Fails when fewer are left, or the data is damaged.
    Result<QByteArray> read(qint64 count);
    /// The same, keeping none of them.
    Result<> skip(qint64 count);

private:
    struct Stream;

    LzmaReader(Ref<BytePipe> input, QByteArray piece, qint64 size);
    Result<> decodeInto(char* bytes, qint64 count);

    Ref<BytePipe> _input;
    QByteArray _piece;  ///< what the decoder is reading
    std::unique_ptr<Stream> _stream;
    qint64 _left;
};

}  // namespace melvix::player

#pragma once

#include "platform/core/ByteBuffer.h"
#include "platform/core/Result.h"
#include "player/zip/ZipArchive.h"

namespace melvix::player {

/// Turns an archive into the bytes of a ZIP file, with one method for all entries.
class ZipSerializer {
public:
    /// Fails for an unknown method, an encrypted entry, and counts or sizes that the format's fields cannot hold.
    static Result<QByteArray> serialize(const ZipArchive& zip, int method = ZipConstants::DEFLATED);

private:
    static QByteArray serializeContent(ZipFile& file, int method, int flags);
    Result<> serializeFile(ZipFile& file, int method);
    void serializeEnd(int count);

    ByteBuffer _archive;
    ByteBuffer _directory;
};

}  // namespace melvix::player

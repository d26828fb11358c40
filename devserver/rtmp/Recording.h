#pragma once

#include <vector>

#include "platform/core/Result.h"
#include "platform/rtmp/wire/RtmpMessage.h"

namespace melvix::devserver {

/// An FLV file, in memory.
class Recording {
public:
    /// A file that is cut gives the tags before the cut.
    static Result<Recording> load(const QString& path);

    const std::vector<RtmpMessage>& tags() const { return _tags; }
    /// In seconds: what the metadata says, or else the last time stamp.
    double length() const;
    /// The tag from which to send so that all from `milliseconds` on can be decoded, given the codec headers.
    size_t startFor(uint32_t milliseconds) const;

private:
    std::vector<RtmpMessage> _tags;
};

}  // namespace melvix::devserver

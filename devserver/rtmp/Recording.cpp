/*
 * Reads an FLV file into a list of media and data tags, and works out its length and where to
 * start sending for a given time.
 */
#include "devserver/rtmp/Recording.h"

#include "platform/io/Files.h"
#include "platform/rtmp/wire/FlvTags.h"
#include "platform/rtmp/wire/RtmpCommand.h"

namespace melvix::devserver {

Result<Recording> Recording::load(const QString& path) {
    const auto bytes = readFile(path);
    if (!bytes) return bytes.failure();
    if (!bytes->startsWith("FLV")) return Failure{path + " is no FLV file"};

    constexpr int headerSizeAt = 5;
    ByteReader input(*bytes);
    input.setPosition(headerSizeAt);
    // Skips the header, by its own stated size, and the 4-byte size field before the first tag: 9
    // + 4 = 13 in a usual file.
    input.setPosition(qsizetype(input.readUint32()) + qsizetype(sizeof(uint32_t)));

    Recording recording;
    while (auto tag = flv::readTag(input)) {
        if (tag->isMedia() || tag->isData()) recording._tags.push_back(std::move(*tag));
    }
    return recording;
}

double Recording::length() const {
    if (_tags.empty()) return 0;
    const auto metadata = _tags.front().isData() ? RtmpCommand::parse(_tags.front()) : std::nullopt;
    const double duration = metadata ? metadata->info().value("duration").toDouble() : 0;
    return duration > 0 ? duration : _tags.back().timestamp / 1000.0;
}

size_t Recording::startFor(uint32_t milliseconds) const {
    std::optional<size_t> keyFrame;
    size_t last = 0;
    // With key frames at 0, 2000 and 4000, a time of 3000 starts at 2000. Without key frames it is
    // the last tag before the time.
    for (size_t index = 0; index < _tags.size() && _tags[index].timestamp < milliseconds; ++index) {
        last = index;
        if (flv::isKeyFrame(_tags[index])) keyFrame = index;
    }
    return keyFrame.value_or(last);
}

}  // namespace melvix::devserver

/*
 * Keeps a record's stamps and payload, each with a reading position that moves on with every value
 * taken. Replaying a record again therefore needs a reset first. Text styles pass through a format
 * shared by the whole process, not one held by the record.
 */
#include "lesson/file/MouseAction.h"

#include "platform/core/Numbers.h"

namespace melvix::lesson {

void MouseAction::setTime(double milliseconds) {
    timeList.push_back(std::max(0, toInt32(milliseconds)));
}

int32_t MouseAction::time() {
    // The cursor stops at the end, so further calls go on giving 0.
    return _cursor < timeList.size() ? timeList[_cursor++] : 0;
}

void MouseAction::reset() {
    _cursor = 0;
    if (data) data->rewind();
}

void MouseAction::writeBytes(QByteArrayView source, qsizetype offset, qsizetype length) {
    // The clamp keeps the slice in range: an offset past the end leaves nothing to write, and a
    // negative one counts as 0.
    const QByteArrayView rest = source.sliced(std::clamp<qsizetype>(offset, 0, source.size()));
    payload().writeBytes(length > 0 ? rest.first(std::min(length, rest.size())) : rest);
}

void MouseAction::readBytes(ByteBuffer& target, qsizetype offset, qsizetype length) {
    if (!data) return;
    const QByteArray bytes = data->readBytes(length > 0 ? std::min(length, bytesAvailable()) : bytesAvailable());
    const qsizetype position = target.position();
    target.setPosition(offset);
    // Zeros fill the space up to an offset beyond the end: 6 of them for a target of 4 bytes and
    // an offset of 10.
    target.writeBytes(QByteArray(std::max<qsizetype>(0, offset - target.length()), '\0')).writeBytes(bytes);
    target.setPosition(position);
}

void MouseAction::writeTextFormat() {
    const TextStyle& style = textFormat;
    // The order and widths here are those that `readTextFormat` relies on.
    payload().writeUTF(style.font).writeInt16(style.size).writeInt32(style.color).writeInt32(style.outline);
    payload().writeInt8(style.reserved).writeInt16(style.maxWidth);
    payload().writeBool(style.multiline).writeBool(style.typewriter);
}

void MouseAction::readTextFormat() {
    textFormat = !data ? TextStyle()
                       : TextStyle{.font = readUTF(),
                                   .size = readShort(),
                                   .color = readUnsignedInt(),
                                   .outline = readInt(),
                                   .reserved = readByte(),
                                   .maxWidth = readShort(),
                                   .multiline = readByte() != 0,
                                   .typewriter = readByte() != 0};
}

QString MouseAction::toString() const {
    return QString("[MouseAction] action:%1 content path:%2").arg(action).arg(mousePath.size());
}

}  // namespace melvix::lesson

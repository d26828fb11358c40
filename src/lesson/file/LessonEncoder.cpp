/*
 * Writes a lesson as a header followed by its records, and compresses the whole. The fields have
 * no tags, so their order and widths must match what the reader expects of the current version.
 */
#include "lesson/file/LessonEncoder.h"

#include <span>

#include "platform/core/Zlib.h"

namespace melvix::lesson {
namespace {

constexpr size_t MOST_STAMPS = UINT16_MAX;

void writeRecord(ByteBuffer& out, const MouseAction& record) {
    const std::span stamps(record.timeList.data(), std::min(record.timeList.size(), MOST_STAMPS));
    // The count uses all 16 bits: 65,535 stamps are stored as 0xFFFF, which the reader takes as
    // unsigned.
    out.writeInt32(record.action).writeInt16(std::ssize(stamps));
    for (const int32_t stamp : stamps) out.writeInt32(stamp);
    out.writeUTF(record.content);

    const QByteArray payload = record.data ? record.data->bytes() : QByteArray();
    // A record without payload stores the length 0, and is read back without one.
    out.writeInt32(payload.size()).writeBytes(payload);
    out.writeInt32(std::ssize(record.mousePath));
    // Only the low 16 bits survive: 40000 comes back as -25536.
    for (const int32_t value : record.mousePath) out.writeInt16(value);
}

}  // namespace

QByteArray encodeLesson(const ActionFile& file) {
    const auto records = file.actions ? std::span(*file.actions) : std::span<Ref<MouseAction>>();
    ByteBuffer out;
    out.writeBytes(ActionFile::MAGIC).writeFloat(float(ActionFile::CURRENT_VERSION)).writeInt32(std::ssize(records));
    out.writeInt16(MouseAction::FLYX).writeInt8(file.isHomework).writeInt32(file.classid).writeUTF(file.swfPath);
    out.writeFloat(float(file.width)).writeFloat(float(file.height)).writeUTF(file.slyd_tavo);
    for (const auto& record : records) writeRecord(out, *record);
    return zlibCompress(out.bytes());
}

}  // namespace melvix::lesson

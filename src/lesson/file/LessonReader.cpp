/*
 * Turns the bytes of a lesson file into a header and a list of records. The bytes are first
 * inflated, or kept as they are if they were not compressed, and then checked for the magic. The
 * header's version decides which later fields exist, in the header and in each record, so it is
 * read before them. Failed reads are noted in the reader's own state, which is checked after the
 * header and after each record. While records are added, the page count is kept up, and it ends as
 * the lesson's last page.
 */
#include "lesson/file/LessonReader.h"

#include "lesson/file/Versions.h"
#include "platform/core/Log.h"
#include "platform/core/Zlib.h"

namespace melvix::lesson {
namespace {

void trace(const QString& text) {
    debugLog("MouseActionPlayer", text);
}

/// False for a stream that holds more than a lesson may.
bool inflate(ByteBuffer& bytes) {
    Inflated inflated = inflateUpTo(bytes.bytes(), limits::MAX_LESSON_BYTES);
    if (inflated.end == Inflated::End::TooLarge) return false;
    // A stream that breaks off is still used if its start is a lesson, which saves the records
    // before the break.
    if (inflated.end == Inflated::End::Complete || inflated.bytes.startsWith(ActionFile::MAGIC)) {
        bytes = ByteBuffer(std::move(inflated.bytes));
    } else {
        trace("Un ziped fill.");
        bytes.rewind();
    }
    // Bytes that were not compressed have not been measured yet, so the limit is applied here too.
    return bytes.length() <= limits::MAX_LESSON_BYTES;
}

/// 0 stays, and lets the replayer choose.
double possibleSide(double side, double fallback) {
    // A negative side or a NaN fails the comparison and takes the default.
    return side >= 0 ? std::min<double>(side, limits::MAX_LESSON_SIDE) : fallback;
}

/// Returns the count of records.
int32_t readHeader(ByteReader& in, ActionFile& file) {
    // A stored 1.9 comes back from the float as about 1.89999998, which would fail a comparison
    // with 1.9; rounding to tenths restores it.
    file.version = std::round(double(in.readFloat()) * 10) / 10;
    const int32_t count = in.readInt32();
    const int16_t flyx = in.readInt16();
    if (file.version >= since::HOMEWORK_FLAG) file.isHomework = in.readUint8();
    if (file.version >= since::CLASS_AND_SLIDES) {
        file.classid = in.readUint32();
        trace(QString("播放课程ID %1").arg(file.classid));
        file.swfPath = in.readUTF();
    }
    if (file.version >= since::STAGE_SIZE) {
        file.width = possibleSide(in.readFloat(), ActionFile::DEFAULT_WIDTH);
        file.height = possibleSide(in.readFloat(), ActionFile::DEFAULT_HEIGHT);
    }
    if (file.version >= since::ANNOTATION_NAME) file.slyd_tavo = in.readUTF();
    // This value is shared by the whole process, so a header that is cut short must not change it.
    if (in.ok()) MouseAction::FLYX = uint32_t(flyx);
    return count;
}

template <class Stored>
std::vector<int32_t> readValues(ByteReader& in, qint64 count) {
    // The bytes must be there before the vector is sized, or a damaged count could ask for a huge
    // allocation.
    if (!in.has(count, sizeof(Stored))) in.fail();
    std::vector<int32_t> values(in.ok() ? size_t(count) : 0);
    for (int32_t& value : values) value = in.read<Stored>();
    return values;
}

/// Null for one that is cut short.
Ref<MouseAction> readRecord(ByteReader& in, double version) {
    auto record = make<MouseAction>();
    record->action = in.readUint32();
    // Older versions store one stamp without a count.
    record->timeList = readValues<int32_t>(in, version >= since::STAMP_LISTS ? in.readUint16() : 1);
    for (int32_t& stamp : record->timeList) stamp = std::max(0, stamp);
    record->content = in.readUTF();
    if (const int32_t size = version >= since::PAYLOADS ? in.readInt32() : 0) record->data.emplace(in.readBytes(size));
    record->mousePath = readValues<int16_t>(in, in.readInt32());
    return in.ok() ? record : nullptr;
}

/// False when there are too many.
bool readRecords(ByteReader& in, int32_t count, ActionFile& file) {
    if (count == 0) trace("空教程文件!");
    for (; count > 0; --count) {
        auto record = readRecord(in, file.version);
        if (!record) {
            trace("数据意外丢失，终止读取。");
            break;
        }
        // Too many records reject the whole lesson, whereas a cut record above only ends the
        // reading.
        if (file.actions->size() == limits::MAX_LESSON_RECORDS) return false;
        // Set before the page changes, so on page 1 a step to the next page is itself marked 1 and
        // its successor 2.
        record->beloneFrame = file.frames;
        if (record->action == MouseAction::ACTION_NEXT) ++file.frames;
        if (record->action == MouseAction::ACTION_PREV && file.frames > 0) --file.frames;
        file.actions->push_back(std::move(record));
    }
    return true;
}

}  // namespace

Ref<ActionFile> readLesson(ByteBuffer& bytes) {
    // The order matters: the magic can be compared only once the bytes are inflated.
    if (inflate(bytes) && bytes.readView(ActionFile::MAGIC.size()) == ActionFile::MAGIC) {
        auto file = make<ActionFile>(ActionFile{.actions = make<ActionList>(), .frames = 1});
        const int32_t count = readHeader(bytes, *file);
        if (bytes.ok() && readRecords(bytes, count, *file)) return file;
    }
    trace("无效的教程文件");
    return nullptr;
}

}  // namespace melvix::lesson

// Lesson files: reads the input, and checks that what was read comes back the same from the encoder.
#include "lesson/file/LessonEncoder.h"
#include "lesson/file/LessonReader.h"

using namespace melvix;
using namespace melvix::lesson;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ByteBuffer bytes(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const auto file = readLesson(bytes);
    if (!file) return 0;

    ByteBuffer encoded(encodeLesson(*file));
    const auto again = readLesson(encoded);
    const auto same = [](const auto& a, const auto& b) {
        return a->action == b->action && a->timeList == b->timeList && a->mousePath == b->mousePath;
    };
    if (!again || !std::ranges::equal(*file->actions, *again->actions, same)) std::abort();
    return 0;
}

/*
 * Checks the lesson file format from both ends: what a record hands out, what each file version
 * contains, the exact bytes written, and what remains of cut or altered files. Bytes go through
 * `read`, which also makes the result the player's static current file. Damage inside the records
 * costs just the records from there on, while a wrong signature or an excessive size yields no
 * file.
 */
#include <set>

#include "lesson/MouseActionPlayer.h"
#include "platform/core/Zlib.h"
#include "support/LessonScript.h"
#include "support/Test.h"

namespace melvix::lesson {
namespace {

using testing::ElementsAre;

Ref<ActionFile> read(const QByteArray& bytes) {
    return MouseActionPlayer::loadByteArray(bytes);
}

QByteArray sample(const QString& version) {
    return test::fileBytes(test::dataPath("lessons/v" + version + ".tavo"));
}

TEST(MouseAction, HandsOutItsStampsOnceUntilReset) {
    MouseAction record;
    for (const double stamp : {120.9, -5.0, 240.0}) record.setTime(stamp);
    // Stamps are cut to whole numbers and not below 0. `markTime` looks at the first without using
    // it up; `time` hands out 120, 0 and 240 in turn, then 0.
    EXPECT_THAT((std::array{record.markTime(), record.time(), record.time(), record.time(), record.time()}),
                ElementsAre(120, 120, 0, 240, 0));
    record.reset();
    EXPECT_EQ(record.markTime(), 120);
}

TEST(MouseAction, NeverReadsPastItsPayload) {
    MouseAction record;
    EXPECT_EQ(record.readInt(), 0);
    record.writeBytes("abc", 1, 1);
    record.reset();
    EXPECT_EQ(record.readShort(), 0);
    EXPECT_EQ(record.readFload(), 0);
    ByteBuffer target;
    record.readBytes(target, 2, 9);
    // The failed reads have used nothing up: the single byte "b" is still there, and is put at
    // offset 2 behind two zeros.
    EXPECT_EQ(target.bytes(), QByteArray("\0\0b", 3));
}

TEST(MouseAction, ReadsTheTextStyleWithOrWithoutItsLastByte) {
    TextStyle style = MouseAction::textFormat = {"楷体", 33, 0x123456, 0xFF, 7, 250, false, true};
    MouseAction record;
    record.writeTextFormat();
    MouseAction().readTextFormat();
    EXPECT_EQ(MouseAction::textFormat, TextStyle());

    record.reset();
    record.readTextFormat();
    EXPECT_EQ(MouseAction::textFormat, style);
    // Cut by its last byte, the payload still reads as the same style, but without the typewriter.
    record.data.emplace(record.data->bytes().chopped(1));
    record.readTextFormat();
    style.typewriter = false;
    EXPECT_EQ(MouseAction::textFormat, style);
}

TEST(LessonFile, ReadsEachVersionAsItsOwnWriterMeantIt) {
    struct Case {
        const char* version;
        uint32_t classId;
        double width;
    };
    for (const auto& [version, classId, width] :
         {Case{"1.1", 0, 920}, {"1.3", 42, 920}, {"1.6", 42, 1024}, {"1.9", 42, 1024}}) {
        SCOPED_TRACE(version);
        const auto file = read(sample(version));
        ASSERT_TRUE(file && file == MouseActionPlayer::af);
        EXPECT_EQ(file->version, QString(version).toDouble());
        EXPECT_EQ(file->classid, classId);
        EXPECT_EQ(file->width, width);
        EXPECT_EQ(file->frames, 2U);
        ASSERT_EQ(file->actions->size(), 5U);
        EXPECT_EQ(file->actions->at(0)->data.has_value(), file->version > 1.2);
        EXPECT_EQ(file->actions->at(3)->markTime(), 3000);
        EXPECT_EQ(file->actions->at(3)->beloneFrame, 2U);
    }
}

TEST(LessonFile, CountsPagesButNotBelowZero) {
    using Script = test::LessonScript;
    // Counting begins at 1: two on and one back give 2; two back would give -1 and stop at 0.
    EXPECT_EQ(read(Script().then({Script::ACTION_NEXT, Script::ACTION_NEXT, Script::ACTION_PREV}).bytes())->frames, 2U);
    EXPECT_EQ(read(Script().then({Script::ACTION_PREV, Script::ACTION_PREV}).bytes())->frames, 0U);
}

TEST(LessonFile, IsWrittenByteForByte) {
    const auto pen = make<MouseAction>();
    pen->timeList = {1500, 1620};
    pen->mousePath = {100, 40000};
    pen->content = "字";
    pen->writeShort(2);
    pen->writeFloat(1);
    const QByteArray bytes = encodeLesson({.swfPath = "p",
                                           .classid = 7,
                                           .isHomework = 1,
                                           .actions = make<ActionList>(1, pen),
                                           .width = 1024,
                                           .height = 768,
                                           .slyd_tavo = "t"});
    EXPECT_EQ(
        *zlibUncompress(bytes),
        "VexorinLearn" +
            QByteArray::fromHex("3FF33333 00000001 001E 01 00000007 000170 44800000 44400000 000174"
                                "00000000 0002 000005DC 00000654 0003E5AD97 00000006 00023F800000 00000002 0064 9C40"));
    // Path values are 16 bits wide and signed when read: 40000 - 65536 = -25536.
    EXPECT_THAT(read(bytes)->actions->at(0)->mousePath, ElementsAre(100, -25536));

    // The length field has 16 bits and each of these characters takes three bytes: 65535 / 3 =
    // 21845 are kept, with none cut in half.
    pen->content = QString(30'000, u'字');
    EXPECT_EQ(read(encodeLesson({.actions = make<ActionList>(2, pen)}))->actions->at(1)->content,
              QString(21'845, u'字'));
}

TEST(LessonFile, ACutFileGivesTheWholeRecordsBeforeTheCut) {
    const QByteArray compressed = sample("1.9");
    // Every possible cut is tried, compressed and plain; -1 stands for no file.
    for (const QByteArray& whole : {compressed, *zlibUncompress(compressed)}) {
        std::set<int> counts;
        for (qsizetype length = 0; length <= whole.size(); ++length) {
            const auto file = read(whole.left(length));
            counts.insert(file ? int(file->actions->size()) : -1);
        }
        EXPECT_THAT(counts, ElementsAre(-1, 0, 1, 2, 3, 4, 5));
    }
    EXPECT_FALSE(read("VexorinLeaps" + zlibUncompress(compressed)->mid(12)));
    EXPECT_FALSE(MouseActionPlayer::af->actions);
}

TEST(LessonFile, TrustsNoCountAndNoSize) {
    const QByteArray plain = *zlibUncompress(test::LessonScript().then({1, 1}).bytes());
    const auto patched = [&](qsizetype offset, const char* hex) {
        return read(QByteArray(plain).replace(offset, 4, QByteArray::fromHex(hex)));
    };
    // Offsets in a file whose header texts are empty: 12 bytes of signature and 4 of version lead
    // to the count at 16. Records begin at 39 and take 20 bytes each, so the second starts at 59,
    // with its payload length at 71 and its path count at 75.
    constexpr qsizetype COUNT = 16, WIDTH = 29, LAST_PAYLOAD = 71, LAST_PATH = 75;
    EXPECT_EQ(patched(COUNT, "7FFFFFFF")->actions->size(), 2U);
    // 7F800000 is infinity and 7FC00000 is not a number: the first is limited, the second gives
    // way to the default.
    EXPECT_EQ(patched(WIDTH, "7F800000")->width, limits::MAX_LESSON_SIDE);
    EXPECT_EQ(patched(WIDTH, "7FC00000")->width, 920);
    for (const qsizetype offset : {LAST_PAYLOAD, LAST_PATH}) {
        for (const char* count : {"7FFFFFFF", "FFFFFFFF"}) EXPECT_EQ(patched(offset, count)->actions->size(), 1U);
    }
    EXPECT_FALSE(read(zlibCompress(plain + QByteArray(limits::MAX_LESSON_BYTES, '\0'))));
}

}  // namespace
}  // namespace melvix::lesson

/*
 * Checks the readers and writers of both AMF formats against bytes written out in hex. read turns
 * hex into a value, or into nothing when the input fails or bytes are left over, and
 * expectBothWays uses it to hold writer and reader to the same bytes. Separate tests feed in forms
 * that the writers here are not expected to produce, and input that has to be refused.
 */
#include "platform/rtmp/amf/Amf0Reader.h"
#include "platform/rtmp/amf/Amf0Writer.h"
#include "support/Test.h"

namespace melvix {
namespace {

struct Case {
    const char* hex;
    QVariant value;
};

template <class Reader>
std::optional<QVariant> read(const QByteArray& hex) {
    // Spaces in the hex are skipped by fromHex, so the cases can be grouped for the eye.
    ByteReader input(QByteArray::fromHex(hex));
    const QVariant value = Reader(input).read();
    return input.ok() && input.bytesAvailable() == 0 ? std::optional(value) : std::nullopt;
}

template <class Reader, class Writer>
void expectBothWays(const std::vector<Case>& cases) {
    for (const auto& [hex, value] : cases) {
        SCOPED_TRACE(hex);
        ByteBuffer output;
        Writer(output).write(value);
        EXPECT_EQ(output.bytes().toHex(), QByteArray::fromHex(hex).toHex());
        EXPECT_EQ(read<Reader>(hex), value);

        const QByteArray bytes = output.bytes();
        // No beginning of a value may pass for a whole one, so every shorter cut has to be
        // refused.
        for (qsizetype cut = 0; cut < bytes.size(); ++cut) EXPECT_FALSE(read<Reader>(bytes.left(cut).toHex()));
    }
}

TEST(Amf3, ReadsAndWritesEachKindOfValue) {
    // Integers have 29 bits with a sign: 0xFFFFFFF is the largest, and 0x10000000 goes out as a
    // double. Lengths are doubled plus one, so three bytes give 07; an even number refers back
    // instead, as 0600 does to the first string, whether that was a key or a value.
    expectBothWays<Amf3Reader, Amf3Writer>({
        {"01", {}},
        {"02", false},
        {"03", true},
        {"04 7f", 127},
        {"04 81 00", 128},
        {"04 ff 7f", 16383u},
        {"04 81 80 00", 16384},
        {"04 ff ff 7f", 0x1FFFFF},
        {"04 80 c0 80 00", 0x200000},
        {"04 bf ff ff ff", 0xFFFFFFF},
        {"04 ff ff ff ff", -1},
        {"04 c0 80 80 00", -0x10000000},
        {"05 41b0000000000000", 0x10000000},
        {"05 3ff8000000000000", 1.5},
        {"06 07 e4b8ad", "中"},
        {"08 01 408f400000000000", QDateTime::fromMSecsSinceEpoch(1000)},
        {"0c 05 00ff", QByteArray("\0\xff", 2)},
        {"09 07 01 0603 61 0601 0600", QVariantList{"a", "", "a"}},
        {"0a 0b 01 0361 0600 0362 090101 01", QVariantMap{{"a", "a"}, {"b", QVariantList{}}}},
    });
}

TEST(Amf3, ReadsWhatOnlyOtherWritersSend) {
    const QVariantMap one{{"x", 1}};
    // In the first case 0a 01 reuses the class of the object before, and 0a 02 means object 1,
    // since the array around them is object 0. In the third, the array holds itself, which is read
    // as a null.
    for (const auto& [hex, value] : std::vector<Case>{
             {"09 07 01  0a 13 0350 0378 0401  0a 01 0402  0a 02", QVariantList{one, QVariantMap{{"x", 2}}, one}},
             {"09 03 0378 0401 01 03", QVariantMap{{"x", 1}, {"0", true}}},
             {"09 03 01 0900", QVariantList{QVariant()}},
             {"0d 05 00 ffffffff 00000002", QVariantList{-1, 2}},
             {"10 03 00 032a 03", QVariantList{true}},
             {"11 03 00 060378 0401", one},
             {"0b 09 3c612f3e", "<a/>"},
         }) {
        EXPECT_EQ(read<Amf3Reader>(hex), value) << hex;
    }
}

TEST(Amf0, ReadsAndWritesEachKindOfValue) {
    // In the last case an empty key begins a real entry; only an empty key followed by 09 ends the
    // object.
    expectBothWays<Amf0Reader, Amf0Writer>({
        {"05", {}},
        {"01 01", true},
        {"00 4008000000000000", 3},
        {"02 0003 e4b8ad", "中"},
        {"0b 408f400000000000 0000", QDateTime::fromMSecsSinceEpoch(1000)},
        {"11 0c 05 00ff", QByteArray("\0\xff", 2)},
        {"0a 00000002 05 0100", QVariantList{QVariant(), false}},
        {"03 0000 0101 0001 61 05 0000 09", QVariantMap{{"", true}, {"a", QVariant()}}},
    });

    const QVariantMap record{{"a", true}};
    // The second record claims nine entries but has one, so the end mark decides and not the
    // count. The closing 07 0001 refers to that record, as the outer array is number 0.
    EXPECT_EQ(read<Amf0Reader>("0a 00000003  08 00000009 000161 0101 000009  10 000150 000161 0101 000009  07 0001"),
              QVariant(QVariantList{record, record, record}));

    ByteBuffer output;
    // A length of 70,000 does not fit the 16 bits of the ordinary string form.
    Amf0Writer(output).write(QString(70'000, 'x'));
    EXPECT_EQ(read<Amf0Reader>(output.bytes().toHex()), QString(70'000, 'x'));
}

TEST(Amf, RefusesHostileValues) {
    // Each array holds the one before it twice: 2^40 values in 300 bytes.
    QByteArray doubling = "09 53 01 090101";
    for (char level = 1; level <= 40; ++level) {
        // Object 0 is the outer array and object 1 the empty one, so the array of each level
        // refers to the object whose number is the level. The doubled number is at most 80 and
        // fits one byte.
        doubling += "090501" + ("09" + QByteArray(1, char(level * 2)).toHex()).repeated(2);
    }
    // After the doubling come nesting 100,000 deep, a count of 268,435,455 items with no bytes
    // behind it, references to strings and classes that were never sent, a class with its own
    // encoding, and an unknown marker.
    for (const QByteArray& hex : {doubling, QByteArray("090301").repeated(100'000) + "01", QByteArray("09 ffffffff 01"),
                                  QByteArray("0602"), QByteArray("0a 07 0350"), QByteArray("0a05"), QByteArray("12")}) {
        EXPECT_FALSE(read<Amf3Reader>(hex)) << hex.left(30).toStdString();
    }
    for (const QByteArray& hex : {QByteArray("0a00000001").repeated(100'000) + "05", QByteArray("0a ffffffff"),
                                  QByteArray("07 0000"), QByteArray("0c ffffffff")}) {
        EXPECT_FALSE(read<Amf0Reader>(hex)) << hex.left(30).toStdString();
    }
}

}  // namespace
}  // namespace melvix

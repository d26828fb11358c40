#include "platform/core/ByteBuffer.h"
#include "platform/core/Json.h"
#include "platform/core/Md5.h"
#include "platform/core/Numbers.h"
#include "platform/core/Xml.h"
#include "platform/core/Zlib.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

TEST(ByteBuffer, WritesBigEndianOverwritesInPlaceAndReadsBack) {
    ByteBuffer buffer;
    buffer.writeInt16(-2).writeInt24(0x010203).writeFloat(1.5).writeUTF("美");
    buffer.setPosition(2);
    buffer.writeInt8(0xAA);
    EXPECT_EQ(buffer.bytes().toHex(), "fffeaa02033fc000000003e7be8e");

    buffer.rewind();
    EXPECT_EQ(buffer.readInt16(), -2);
    EXPECT_EQ(buffer.readUint24(), 0xAA0203u);
    EXPECT_EQ(buffer.readFloat(), 1.5);
    EXPECT_EQ(buffer.readUTF(), "美");
    EXPECT_TRUE(buffer.ok());
}

TEST(ByteBuffer, NeverReadsPastTheEndOrSplitsACharacter) {
    ByteReader reader(QByteArray::fromHex("0009616263"));
    EXPECT_FALSE(reader.has(INT64_MAX, 8));
    EXPECT_FALSE(reader.has(-1));
    EXPECT_EQ(reader.readUTF(), "");
    EXPECT_EQ(reader.readUint8(), 0);
    EXPECT_FALSE(reader.ok());

    ByteBuffer buffer;
    buffer.writeUTF("a" + QString("美").repeated(30'000)).rewind();
    EXPECT_EQ(buffer.readUTF(), "a" + QString("美").repeated(21'844));
}

TEST(Zlib, RoundTripsAndRefusesCutOrOversizedStreams) {
    const QByteArray plain = QByteArray("lesson ").repeated(100'000);
    ByteBuffer buffer(plain);
    buffer.compress();
    const QByteArray packed = buffer.bytes();
    EXPECT_EQ(packed, qCompress(plain).sliced(4));

    EXPECT_FALSE(buffer.uncompress(plain.size() - 1));
    EXPECT_TRUE(buffer.uncompress(plain.size()));
    EXPECT_EQ(buffer.readRest(), plain);

    EXPECT_FALSE(zlibUncompress(packed.chopped(1)));
    const QByteArray part = inflateUpTo(packed.first(packed.size() / 2), plain.size()).bytes;
    EXPECT_TRUE(part.size() > 1000 && plain.startsWith(part));
}

TEST(Numbers, ReadLenientlyAndWrap) {
    const std::pair<QString, int> cases[] = {{"", 0},     {" 12.9 ", 12}, {"-12.9", -12},     {"0xFF", 255},
                                             {"12px", 0}, {"1e3", 1000},  {"4294967295", -1}, {"Infinity", 0},
                                             {"-", 0},    {"1e300", 0}};
    for (const auto& [text, value] : cases) EXPECT_EQ(toInt32(text), value) << text.toStdString();
    EXPECT_EQ(toUint32(-1.5), 4294967295u);
    EXPECT_TRUE(std::isnan(toNumber(u"inf")));
    EXPECT_EQ(numberText(1e9) + ' ' + numberText(0.1) + ' ' + numberText(-0.0), "1000000000 0.1 0");
}

TEST(Xml, AnswersChildAttributeAndDescendantQueries) {
    const QString value = "<'美\"\n&>";
    const auto root =
        Xml::parse("\n<?xml version='1.0'?><a v='" + Xml::escape(value) + "'><b> 1 </b><c><b>2</b></c></a>");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->attribute("v"), value);
    EXPECT_EQ(root->child("b").text(), "1");
    EXPECT_EQ(root->children().size(), 2u);
    EXPECT_EQ(root->descendants("b").back().text(), "2");
    EXPECT_EQ(root->child("missing").child("b").attribute("x"), "");
    EXPECT_EQ(Xml::parse(root->toString())->attribute("v"), value);
}

TEST(Xml, RefusesMalformedDeepAndEntityLadenDocuments) {
    for (const QByteArray& bad : {QByteArray(), QByteArray("<a><b></a>"),
                                  QByteArray("<a>").repeated(50'000) + QByteArray("</a>").repeated(50'000),
                                  QByteArray("<!DOCTYPE a [<!ENTITY e 'x'>]><a>&e;</a>")}) {
        EXPECT_FALSE(Xml::parse(bad)) << bad.left(20).constData();
    }
}

TEST(Json, ReadsAnyValueAndTakesNumbersAndTextsAlike) {
    const auto reply = parseJson("\xEF\xBB\xBF{\"id\":\"7\",\"n\":1234567}");
    EXPECT_EQ(jsonNumber((*reply)["id"]), 7);
    EXPECT_EQ(jsonText((*reply)["n"]), "1234567");
    EXPECT_EQ(writeJson(*parseJson(" [[1]] ")), "[[1]]");
    EXPECT_EQ(*parseJson("5"), 5);
    for (const char* bad : {"", "1,2", "1],[2", "<html>"}) EXPECT_FALSE(parseJson(bad)) << bad;
}

TEST(Md5, DigestsTextAndBlocksAlike) {
    EXPECT_EQ(Md5::ofText("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5().add("a").add("bc").hex(), Md5::ofText("abc"));
}

TEST(Log, AUrlLosesItsCredentialsAndQuery) {
    EXPECT_EQ(loggable("http://me:secret@host/a@b.php?p=secret#x"), "http://host/a@b.php");
}

}  // namespace
}  // namespace melvix::test

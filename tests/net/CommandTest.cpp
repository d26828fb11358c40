/*
 * Checks the command codec on frames built by hand and by its own writer, then drives the frame
 * orderer and the decoder's events with a manual clock. A frame is a four-byte code followed by
 * one AMF3 value. The package list tests put a sequence number in front of such a frame, so that
 * frames can arrive early, late or not at all.
 */
#include "net/media/MyClient.h"
#include "net/media/VxDecorder.h"
#include "net/media/Vxcode.h"
#include "net/media/codec/CommandCodec.h"
#include "platform/rtmp/amf/Amf3Writer.h"
#include "support/Test.h"

namespace melvix::net {
namespace {

using testing::ElementsAre;
using List = QVariantList;

/// Unchecked, as another server might write it.
QByteArray rawFrame(uint32_t code, const QVariant& payload) {
    ByteBuffer frame;
    // writeInt32 hands the buffer back, so the code is in place before the AMF3 value is appended
    // behind it.
    Amf3Writer(frame.writeInt32(code)).write(payload);
    return frame.bytes();
}

// Gives a list of one element even when the value is a list itself, because it is already a
// QVariant when the braces see it.
List listOf(const QVariant& only) {
    return {only};
}

TEST(CommandCodec, WritesTheBytesThatTheProtocolDocumentShows) {
    // After the code 13 come 09 11 01, an array of (0x11 >> 1) = 8 values, and 04 87 69, the
    // integer 7 * 128 + 105 = 1001. The whole numbers 1 and the second 20 come out as doubles (05
    // 3ff0..., 05 4034...), so the field's layout decides the type, not the C++ argument.
    const auto frame = TO_SERVER.writeFrame({cmd::PEN_BEGIN, {1001u, 0xFF0000, 3, 1, 20, 10.5, 20, 0}});
    EXPECT_EQ(frame->toHex(),
              "0000000d091101048769"
              "0483fe8000"
              "0403"
              "053ff0000000000000"
              "0414"
              "054025000000000000"
              "054034000000000000"
              "0400");
    EXPECT_EQ(TO_SERVER.readFrame(*frame)->values, (List{1001, 0xFF0000, 3, 1, 20, 10.5, 20, 0}));
    // Clients can read this command, as later tests show, but this direction refuses to write it.
    EXPECT_FALSE(TO_SERVER.writeFrame({cmd::PAGE_TURN, {1001, 2, 1}}));
}

TEST(CommandCodec, TheProtocolDocumentListsEveryCode) {
    const QString document = test::fileBytes(test::sourcePath("docs/protocol.md"));
    for (const CommandLayout& layout : commandTable()) {
        // The line break and bars match the first cell of a table row, so 13 is not found inside
        // 513 or in another column.
        EXPECT_TRUE(document.contains(QString("\n| %1 |").arg(layout.code))) << layout.code;
    }
}

TEST(CommandCodec, GivesReceiversTheirFieldsInOneForm) {
    const List row{7, 1, "语文", 920, 600, 12, 0, 2001, 50, 1, 3, 0, "王老师"};
    const QVariantMap pupil{{"uid", 5}, {"duty", 0}, {"request", 0}, {"nickName", ""}, {"radio", ""}};
    // Holds the code, the values sent and the values expected. A failed status such as -2 drops
    // whatever follows it, 12.7 is cut to 12, and a null roster entry disappears while a pupil
    // with only a uid gets the other fields filled in.
    const std::tuple<uint32_t, List, List> cases[] = {
        {cmd::JOIN, {1, 5, 12}, {1, 5, 12}},
        {cmd::JOIN,
         {1, 5, 12, 0, "t", {}, "", 1, List{"a", "b"}, "?", 2, 1},
         {1, 5, 12, 0, "t", "", "", 1, List{"a", "b"}, "?", 2, true}},
        {cmd::JOIN, {-2, 5, "anything"}, {-2}},
        {cmd::CLASS_LIST, {1, 40, 1, listOf(row)}, {1, 40, 1, listOf(row)}},
        {cmd::VIDEO_STATE, {0, 3, 12.7, 104}, {0, 3, 12, 104}},
        {cmd::TALK_ANSWER, {1, {}, {}, {}, 0, {}}, {1, {}, {}, {}, 0, ""}},
        {cmd::ROSTER, {1, List{{}, QVariantMap{{"uid", 5}}}}, {1, listOf(pupil)}},
        {cmd::REMARK_REPLY, {1, 5, {}}, {1, 5, {}}},
        {cmd::HISTORY, {1}, {1}},
        {cmd::VOTE_BEGINS, {1, 5}, {1}},
    };
    for (const auto& [code, sent, delivered] : cases) {
        const auto command = TO_CLIENT.readFrame(rawFrame(code, sent));
        ASSERT_TRUE(command) << command.error().toStdString();
        EXPECT_EQ(command->values, delivered);
    }
    // Four bytes are the bare code without a payload, which these commands take as plain success.
    // A refusal becomes an empty command through valueOr and fails the comparison.
    for (const uint32_t code : {256, 533, 2560, 2565, 2569}) {
        EXPECT_EQ(TO_CLIENT.readFrame(rawFrame(code, {}).left(4)).valueOr({}).values, listOf(status::OK)) << code;
    }
}

TEST(CommandCodec, RefusesWhatReceiversCouldNotTrust) {
    const QByteArray sound = rawFrame(cmd::PAGE_TURN, List{1, 5, 2, 1});
    // Proves the base frame good, so that the refusals below come from what was changed in it.
    ASSERT_TRUE(TO_CLIENT.readFrame(sound));
    for (const QByteArray& frame :
         {sound.left(3), sound.left(4), sound.chopped(1), QByteArray(sound + 'x'), rawFrame(999, listOf(1)),
          rawFrame(cmd::STATUS, List{1, "Success"}), rawFrame(cmd::PAGE_TURN, "text"), rawFrame(cmd::PAGE_TURN, List{}),
          rawFrame(cmd::PAGE_TURN, List{1, 5, 2}), rawFrame(cmd::PAGE_TURN, List{1, 5, 2, 1, 0}),
          rawFrame(cmd::PAGE_TURN, List{1, 5, "2", 1}), rawFrame(cmd::PAGE_TURN, List{1, -5, 2, 1}),
          rawFrame(cmd::PAGE_TURN, List{1, 5, 1e30, 1}), rawFrame(cmd::BLACKBOARD_MOVED, List{1, 5, NAN, 1}),
          rawFrame(cmd::PEN_POINTS, List{1, 5, 0, listOf(List{1, 2})}),
          rawFrame(cmd::CLASS_LIST, List{1, 40, 30, List{}}),
          rawFrame(cmd::PARTICIPANT, List{1, QVariantMap{{"nickName", "no id"}}})}) {
        EXPECT_FALSE(TO_CLIENT.readFrame(frame)) << frame.toHex().toStdString();
    }
}

TEST(VxDecorder, ReportsEachErrorInWordsOfItsOwn) {
    QSet<QString> texts;
    VxDecorder::setErrorReporter([&](const QString& text) { texts << text; });
    // Codes 0 to -11 make twelve texts, and the set would shrink if two were alike.
    for (int code = 0; code >= -11; --code) VxDecorder::Error(code);
    // The reporter refers to a local set, so it must go before the test returns.
    VxDecorder::setErrorReporter({});
    EXPECT_EQ(texts.size(), 12);
}

struct PackageListTest : testing::Test {
    // Sends a frame whose sequence number is also its last payload byte, and gives that byte for
    // the frames released by it, in their order.
    QByteArrayList gets(int number) {
        ByteBuffer frame;
        frame.writeInt32(number).writeBytes(rawFrame(cmd::WIPE, List{1, number})).setPosition(0);
        QByteArrayList numbers;
        for (const ByteBuffer& inTurn : list->gets(frame)) numbers << inTurn.bytes().right(1).toHex();
        return numbers;
    }

    ManualClock clock;
    Ref<VxServerPackageList> list = make<VxServerPackageList>();
};

TEST_F(PackageListTest, PutsFramesInOrderAndDropsLateOnes) {
    EXPECT_THAT(gets(0), ElementsAre("00"));
    EXPECT_THAT(gets(2), ElementsAre());
    // Frame 2 was held back for want of 1, so the arrival of 1 releases both.
    EXPECT_THAT(gets(1), ElementsAre("01", "02"));
    EXPECT_THAT(gets(1), ElementsAre());

    ByteBuffer first("ab"), second("cd");
    list->put(first);
    list->put(second);
    // put() writes the number into the caller's buffer, counting outgoing frames from 0 apart from
    // the incoming ones, and leaves the position behind it.
    EXPECT_EQ(second.bytes().toHex(), "000000016364");
    EXPECT_EQ(second.position(), 4);
}

TEST_F(PackageListTest, GivesUpOnAMissingFrameAfterThreeSeconds) {
    const auto client = make<MyClient>();
    client->setPackageList(list);
    EventDispatcher screen;
    List authors;
    VxDecorder::me().listenEvent([&](VxnetEvent& event) { authors << event.data()[1]; }, &screen);
    // Frame 0 is returned by gets() at once and raises no event, while 2 and 4 wait for 1 and 3.
    for (const int number : {0, 2, 4}) gets(number);
    clock.advance(2999);
    EXPECT_THAT(authors, ElementsAre());
    clock.advance(1);
    EXPECT_THAT(authors, ElementsAre(2));
    // The wait for 3 starts only when 2 has gone out, so 4 takes another three seconds although it
    // came long before.
    clock.advance(3000);
    EXPECT_THAT(authors, ElementsAre(2, 4));
}

}  // namespace
}  // namespace melvix::net

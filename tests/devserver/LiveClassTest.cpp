/*
 * Plays pupils against a live class on the development server and compares the commands that reach
 * them. Pupils are Classmate clients connected over RTMP, while the test steers the class directly
 * through `lesson` and `teacher`. Time comes from a manual clock, and the server is settled around
 * each exchange so that replies are in before they are read. Two tests silence the scripted
 * teacher to keep his commands out of the expected lists; the last one tests him.
 */
#include "net/media/codec/CommandTable.h"
#include "peers/Classmate.h"
#include "peers/TestServer.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

using namespace net;
using testing::ElementsAre;
using testing::IsEmpty;

const QVariantList LINE{3, 0, 1, 0, 0, 9, 9};

struct ClassServer : testing::Test {
    // Settles before the JOIN is sent, so that the new connection has been dealt with first.
    Ref<Classmate> join(uint32_t uid) {
        auto pupil = make<Classmate>(server.rtmpUrl(), uid, QString("学生%1").arg(uid));
        server.settle(clock);
        send(*pupil, cmd::JOIN, {1, ""});
        return pupil;
    }

    // Returns the codes that arrived because of this command: what came earlier is settled and
    // thrown away first. Other pupils' codes are left to pile up until they are taken.
    std::vector<uint32_t> send(Classmate& pupil, uint32_t code, const QVariantList& arguments = {}) {
        server.settle(clock);
        pupil.takeCodes();
        pupil.send(code, arguments);
        server.settle(clock);
        return pupil.takeCodes();
    }

    ManualClock clock;
    TestServer server{TestServer::demoContent()};
    // These refer into `server`, so they must stay declared after it.
    devserver::LiveClass& lesson = *server.classes().find(1);
    devserver::ScriptedTeacher& teacher = server.classes().teacher(1);
};

TEST_F(ClassServer, OnlyThoseWithTheFloorAreHeardAndUnderTheirOwnName) {
    teacher.setAutomatic(false);
    const auto first = join(1), second = join(2);
    EXPECT_THAT(send(*first, cmd::LINE, LINE), IsEmpty());
    EXPECT_THAT(send(*first, cmd::TALK_REQUEST, {lesson.teacherId()}), ElementsAre(cmd::TALK_REQUEST));
    lesson.answerRequest(1, true);
    send(*first, cmd::TALK_STARTED, {"teacher_1"});
    // From here the pupil claims the teacher's number. The server has to go by the connection, so
    // the others still get the line with 1 as its sender.
    first->uid = lesson.teacherId();
    EXPECT_THAT(send(*first, cmd::LINE, LINE), ElementsAre(cmd::LINE));
    // Nothing was taken from the second pupil since joining, so this also proves that the line
    // sent without the floor never reached him.
    EXPECT_THAT(second->takeCodes(), ElementsAre(cmd::TALK_STARTED, cmd::LINE));
    EXPECT_EQ(second->last(cmd::TALK_STARTED), (QVariantList{1, 1, "pupil_1"}));
    EXPECT_EQ(second->last(cmd::LINE)[1], 1);
    EXPECT_EQ(join(3)->last(cmd::JOIN)[8], QVariantList{"pupil_1"});

    second->takeCodes();
    // The pupil drops out without giving the floor back, and the server must announce the end of
    // the talk for him.
    first->connection->close();
    EXPECT_TRUE(waitUntil([&] { return !lesson.attendee(1); }));
    server.settle(clock);
    EXPECT_EQ(second->last(cmd::TALK_ENDED)[2], 1);
}

TEST_F(ClassServer, EachPageAndSurfaceHasItsOwnHistory) {
    teacher.setAutomatic(false);
    const auto early = join(1);
    lesson.teach(cmd::LINE, LINE);
    lesson.turnTo(2);
    lesson.teach(cmd::VIDEO, {7, "v", "", 9, 9, 0, 0});
    // The control isn't replayed in the history of page 2 below. It comes back in the answer to
    // VIDEO_STATE, as 104, next to the 5 seconds that the clock moved on.
    lesson.teach(cmd::VIDEO_CONTROL, {7, 104, ""});
    lesson.teach(cmd::WHITEBOARD, {1});
    lesson.turnTo(1);
    // Drawn after the whiteboard was opened, so it belongs to surface 1 of page 1, while the first
    // line stays on surface 0.
    lesson.teach(cmd::ARROW, LINE);
    clock.advance(5000);

    const auto late = join(2);
    EXPECT_EQ(late->last(cmd::JOIN).mid(7), (QVariantList{2, QVariantList(), {}, 1, true}));
    // The whiteboard was opened while page 2 was up, yet it closes the surface 0 history of both
    // pages.
    EXPECT_THAT(send(*late, cmd::HISTORY, {1, 0}),
                ElementsAre(cmd::HISTORY_BEGINS, cmd::LINE, cmd::WHITEBOARD, cmd::HISTORY));
    EXPECT_THAT(send(*late, cmd::HISTORY, {2, 0}),
                ElementsAre(cmd::HISTORY_BEGINS, cmd::VIDEO, cmd::WHITEBOARD, cmd::HISTORY));
    EXPECT_THAT(send(*late, cmd::HISTORY, {1, 1}), ElementsAre(cmd::HISTORY_BEGINS, cmd::ARROW, cmd::HISTORY));
    lesson.setMarksHistories(false);
    EXPECT_THAT(send(*late, cmd::HISTORY, {1, 1}), ElementsAre(cmd::ARROW, cmd::HISTORY)) << "as other servers send it";
    send(*late, cmd::VIDEO_STATE, {2, 7});
    EXPECT_EQ(late->last(cmd::VIDEO_STATE), (QVariantList{2, 7, 5, 104}));
}

TEST_F(ClassServer, TheScriptedTeacherUsesEveryBoardCommandInALoopAndAnswersPupils) {
    const auto pupil = join(1);
    send(*pupil, cmd::TALK_REQUEST, {lesson.teacherId()});
    server.advance(clock, 1600);
    send(*pupil, cmd::FILE_OFFERED, {lesson.teacherId(), 1, "a.png", "http://host/a.png"});
    // The script's length is in seconds and the clock counts milliseconds, so this plays one whole
    // round.
    clock.advance(teacher.script().length * 1000);
    server.settle(clock);
    EXPECT_EQ(pupil->last(cmd::FILE_PUBLISHED)[5], "a.png");
    EXPECT_TRUE(server.media().channel("teacher_1")->publishing());

    const auto codes = pupil->takeCodes();
    EXPECT_EQ(codes.back(), cmd::CAMERA_SHOWN);
    for (const CommandLayout& layout : commandTable()) {
        // The expected codes come from the command table, so a board command added to these ranges
        // fails the test until the script uses it. FILE_OFFERED lies in the range but is sent by
        // pupils.
        const bool drawsOnBoard =
            layout.code < cmd::CLASS_LIST_CHANGED ||
            (layout.code >= cmd::ELLIPSE && layout.code <= cmd::VIDEO_CONTROL && layout.code != cmd::FILE_OFFERED);
        EXPECT_TRUE(!drawsOnBoard || std::ranges::count(codes, layout.code)) << layout.code;
    }
}

}  // namespace
}  // namespace melvix::test

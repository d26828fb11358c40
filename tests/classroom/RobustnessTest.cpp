/*
 * Puts the class through rough conditions: joins that get no answer, a server that refuses, a
 * connection cut after each message in turn, and random commands in random order. A run passes
 * when the pupil can still get back to the list and join again, or when the class simply keeps
 * going. The scripted teacher provides the messages for the cuts, and a seeded generator makes the
 * random run repeatable.
 */
#include <random>

#include "ClassTest.h"
#include "classroom/panes/CameraVideo.h"
#include "shell/dialogs/WaitMask.h"

namespace melvix::test {
namespace {

TEST_F(ClassTest, TheScriptedClassIsSeenWithItsTeacher) {
    teacher.setAutomatic(true);
    join();
    for (int second = 0; second < 45; ++second) {
        // Moves on by single seconds with a sync after each, so that both sides keep pace with the
        // script.
        clock.advance(1000);
        sync();
    }
    moveTo(at(300, 560));
    advance();
    const auto tile = find<classroom::CameraVideo>();
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->nickName(), "王老师");
    EXPECT_GT(tile->video()->videoWidth(), 0);
    EXPECT_GT(countPixels(snapshot(), 0x222222, {90, 190, 220, 220}), 500);
    photograph("class");
}

/// The cuts are dealt out to several tests, which can run side by side.
TEST_F(ClassTest, AJoinThatFailsLeavesTheListAnswering) {
    // Without the answer to the join, the wait mask stays up until the timeout at 15 seconds.
    wiretap->withheld = {cmd::JOIN};
    tapText("写好汉字");
    EXPECT_NE(find<shell::WaitMask>(), nullptr);
    clock.advance(15'000);
    EXPECT_EQ(toast(), "操作超时");
    wiretap->withheld.clear();
    tapText("写好汉字");
    ASSERT_NE(board(), nullptr) << "the next tap joins";
    leave();
    advance();

    const QString down = "与服务器的连接已断开，正在重新连接，请稍后再试";
    const QString unreachable = "无法连接课堂服务器，请稍后下拉重试";
    // Refusing is switched on before the drop, so that a reconnect cannot succeed in between.
    server.media().setRefusing(true);
    server.media().dropConnections();
    ASSERT_TRUE(waitUntil([&] { return clock.settle() && !app().netOnline()->connected(); }));
    EXPECT_EQ(toast(), unreachable) << "as soon as it closes";
    // Starts before the tap, because the first toast is soon replaced by the next and can be found
    // just in the log.
    LogCapture log;
    tapText("写好汉字");
    EXPECT_TRUE(log.contains("toast: " + down)) << "at once";
    EXPECT_EQ(find<shell::WaitMask>(), nullptr);
    advance();
    EXPECT_EQ(toast(), unreachable) << "once the server has refused";
    EXPECT_EQ(board(), nullptr);

    server.media().setRefusing(false);
    advance();
    tapText("写好汉字");
    advance();
    EXPECT_NE(board(), nullptr) << "the tap that connects goes on to join";
}

// Cuts the connection after a chosen number of messages. The parameter picks the share of cut
// points, so share 1 takes 2, 6, 10 and so on.
struct CutConnection : ClassTest, testing::WithParamInterface<int> {
    static constexpr int SHARES = 4;

    void count(const net::VxnetEvent& event) {
        // Status messages and those before the board exists do not count. The test for equality
        // makes the cut happen once, at the message whose number is cutAfter.
        if (event.cmdcode() == cmd::STATUS || !board() || ++heard != cutAfter) return;
        server.media().dropConnections();
        app().netOnline()->unconnect();  // so that nothing on its way arrives
        isCut = true;
    }

    bool isCut = false;
    int heard = 0;
    int cutAfter = 0;
};

TEST_P(CutConnection, AfterAnyMessageBackLeadsHome) {
    const auto counter = make<EventDispatcher>();
    net::VxDecorder::me().listenEvent([this](const net::VxnetEvent& event) { count(event); }, counter.get());
    // The condition looks at the run just finished: it goes on while that run heard enough
    // messages to reach its cut. On the first pass heard is 0 and cutAfter - SHARES is at most 0,
    // so the loop is entered for each share.
    for (cutAfter = 1 + GetParam(); heard >= cutAfter - SHARES; cutAfter += SHARES) {
        SCOPED_TRACE(cutAfter);
        heard = 0;
        isCut = false;
        ASSERT_NO_FATAL_FAILURE(join());
        while (heard < cutAfter && teacher.step()) clock.advance(20);
        clock.advance(20);
        sync();
        if (isCut) {
            EXPECT_EQ(message(), "与服务器的连接已断开，请重新进入课堂");
            pressKey(key::BACK);
            sync();
        } else {
            leave();  // the script has ended first
        }
        ASSERT_EQ(board(), nullptr);
    }
    // The last, uncut run heard more messages than the script has steps, so the cuts did reach its
    // end.
    EXPECT_GT(heard, std::ssize(teacher.script().steps));
}

INSTANTIATE_TEST_SUITE_P(Scripted, CutConnection, testing::Range(0, CutConnection::SHARES));

class Dice {
public:
    // With the same seed and the same order of calls the values repeat, so a failing round can be
    // run again.
    explicit Dice(uint32_t seed) : _random(seed) {}

    template <class T>
    T of(const std::vector<T>& choices) {
        // The list must not be empty, as the size is the divisor. A value written twice is drawn
        // twice as often.
        return choices[_random() % choices.size()];
    }

    /// Of any type: the codec sorts out what is not well-formed.
    QVariant number() {
        return of<QVariant>({0, 1, 1, 2, 3, 7, 10, 103, 104, 105, 107, 300, 520, 1001, 2001, 2'000'000'000});
    }
    QVariant coordinate() { return of<QVariant>({0, -5, 0.5, 100, 300, 520, 919, -2e9, 1e300}); }

    QVariant value(net::ValueType type, const QString& web) {
        using enum net::ValueType;
        // Drawn before the switch, whatever the type. Moving it into the cases would change the
        // sequence that a seed produces.
        const QVariantMap person{{"uid", number()}, {"nickName", "<b>"}, {"radio", of<QString>({"", "a"})}};
        switch (type) {
            case Int: return of<QVariant>({number(), number(), -1});
            case Real: return coordinate();
            case Flag: return of<QVariant>({true, false});
            case Text:
                return of<QString>({"", "a", "pupil_1001", "video_1", "大", "1_2_3_4", "9e99", "/etc/passwd",
                                    web + "live/mountain.png", web + "live/sunrise.flv"});
            case Points: {
                QVariantList points;
                for (int index = 0; index < 3; ++index) {
                    points.append(QVariant(QVariantList{of<int>({1, 1, 1, 0}), coordinate(), coordinate()}));
                }
                return points;
            }
            case Participant: return person;
            case Participants: return QVariantList{QVariant(person)};
            case RemarkReply: return of<QVariant>({{}, QVariantMap{{"my_content", "<img src='a'>"}}});
            default: return number();
        }
    }

private:
    std::mt19937 _random;
};

TEST_F(ClassTest, RandomCommandsInAnyOrderDoNoHarm) {
    Dice dice(7);
    int delivered = 0;
    for (int round = 0; round < 3000; ++round) {
        // A command may have ended the class; then a new one is joined and a random tool armed, so
        // that later commands meet different states.
        if (!board()) {
            advance();
            ASSERT_NO_FATAL_FAILURE(join());
            controller()->useTool(dice.of<uint32_t>({0, 5, 401}));
        }
        const net::CommandLayout layout = dice.of(net::commandTable());
        QVariantList values;
        // Nine in ten carry status 1, so most get past the status and act on their values.
        if (layout.hasStatus) values << dice.of<int>({1, 1, 1, 1, 1, 1, 1, 1, 1, -6});
        for (const auto type : layout.fields) values.append(dice.value(type, server.httpUrl()));
        // Values that cannot be written are skipped. The rest are read back from the frame, so the
        // class receives what the codec would deliver.
        const auto frame = net::TO_CLIENT.writeFrame({layout.code, values});
        if (!frame) continue;

        push(layout.code, net::TO_CLIENT.readFrame(*frame)->values);
        ++delivered;
        if (round % 25 != 0) continue;
        app().closeMsg();
        // Presses at rounds 0, 50, 100 and releases at 25, 75, so many commands arrive while a
        // finger is down.
        round % 50 == 0 ? press(at(300, 560)) : release(at(400, 560));
        advance(30);
        snapshot();
    }
    // Guards against a run in which most frames were skipped and little was tried.
    EXPECT_GT(delivered, 2000);
}

}  // namespace

}  // namespace melvix::test

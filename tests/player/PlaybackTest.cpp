/*
 * Plays whole lessons through the player, with configuration, deck and lesson file coming from a
 * web server and the sound from a media server. Most tests alter `configuration`, the lesson or
 * the deck, call open(), move the test's clock and compare board pixels, notices and the time
 * played. Where the order or content of the media messages matters, a ScriptedServer or a bare
 * socket server takes the place of the usual one. While a HeldDeck holds the unpacking, the clock
 * is moved inside waitUntil(), as waiting for all work to settle would not end.
 */
#include <QTcpServer>
#include <QTcpSocket>

#include <random>
#include <ranges>

#include "HeldDeck.h"
#include "PlayerTest.h"
#include "Samples.h"
#include "author/DeckWriter.h"
#include "lesson/MouseActionPlayer.h"
#include "lesson/file/LessonEncoder.h"
#include "peers/Ffmpeg.h"
#include "peers/Nginx.h"
#include "peers/ScriptedServer.h"
#include "platform/core/Background.h"
#include "platform/core/Json.h"
#include "player/LessonConfiguration.h"
#include "player/OPTPlayer.h"
#include "shell/controls/CloseBtn.h"
#include "support/GifBytes.h"
#include "support/Pictures.h"

namespace melvix::test {
namespace {

using namespace player;
using lesson::MouseAction;

const QString FOLDER = "20260901/101/";
const QString LOAD_FAILED = "可能因为网络问题，文件加载失败，请再次尝试", BUFFERING = "正在缓冲，请稍候...";
const QString PAUSED = "播放已暂停，点击任意位置恢复播放";
constexpr int SETTLE_MS = 5000;
constexpr Rgb FIRST_PAGE = 0xFFEECC, SECOND_PAGE = 0xCCEEFF;

/// Lesson 101 is replaced by one of 20 seconds: a red bar at 1 s, a green one at 5 s, the second page at 8 s, and on
/// it a blue bar at 15 s.
struct Playback : PlayerTest {
    Playback() {
        author::BoardWork board;
        drawBar(board, 1000, 100, RED);
        drawBar(board, 5000, 200, GREEN);
        board.waitUntil(8000);
        // Turning the page comes between the bars, so red and green belong to the first page and
        // blue to the second.
        board.act(MouseAction::ACTION_NEXT);
        drawBar(board, 15'000, 400, BLUE);
        putLesson(board.encode(101));
        putDeck(author::packDeck({plainPng(FIRST_PAGE), plainPng(SECOND_PAGE)}));
        server.putRecording(FOLDER + "101", recording);
        // The answer is written anew from `configuration` at each request, so a test may change
        // that member at any time before it opens the lesson.
        server.web().route("get_conf.php",
                           [this](const auto&) { return devserver::WebReply{writeJson(configuration)}; });
    }

    void putLesson(const QByteArray& bytes) { server.putWebFile(FOLDER + "data/tavo/101.tavo", bytes); }
    void putDeck(const QByteArray& bytes) { server.putWebFile(FOLDER + "data/slyd/101.slyd", bytes); }

    /// Edits the records of the lesson above.
    void insertAction(size_t index, const Ref<MouseAction>& action) {
        // Reads the stored file back, adds the record and stores it again. The index counts
        // records and has nothing to do with the action's time, so the caller has to pick a place
        // that suits both.
        const auto file = lesson::MouseActionPlayer::loadByteArray(
            fileBytes(server.contentPath("web/" + FOLDER + "data/tavo/101.tavo")));
        file->actions->insert(file->actions->begin() + index, action);
        putLesson(lesson::encodeLesson(*file));
    }

    static Ref<MouseAction> actionAt(int milliseconds, uint32_t code) {
        const auto action = make<MouseAction>();
        action->action = code;
        action->setTime(milliseconds);
        return action;
    }

    void addCamera() {
        const auto camera = actionAt(0, MouseAction::ACTION_START_RVIDEO);
        // The corner goes in as a path point, and width and height follow as two shorts, in this
        // order.
        camera->addPath(690, 450);
        camera->writeShort(230);
        camera->writeShort(150);
        insertAction(0, camera);
    }

    ControlBar& bar() const { return *player->getUI(); }

    /// Opens the lesson against a media server that the test scripts, up to the start of the stream, whose length is
    /// `length` seconds.
    void openScripted(ScriptedServer& media, double length = 20) {
        // The replies have to follow the player's requests. The stream number 1 answers call 2,
        // the length answers call 3 once vxGetLength has come in, and the start of play is then
        // sent on stream 1. A failed assertion leaves this helper alone, not the test that called
        // it.
        configuration["server"] = media.url();
        beginOpening(101);
        const auto background = find<VxBackground>();
        ASSERT_TRUE(waitUntil([&] { return clock.advance(10), background->msger->text().startsWith("正在链接媒体"); }));
        media.accept(ScriptedServer::welcome());
        ASSERT_TRUE(media.waitToReceive("vxGetLength"));
        media.send(RtmpCommand{RtmpCommand::RESULT, {1}, 2}.toMessage());
        media.send(RtmpCommand{RtmpCommand::RESULT, {length}, 3}.toMessage());
        media.send(RtmpCommand{RtmpCommand::STATUS, {NetStatusEvent::status(NetStatusEvent::PLAY_START)}}.toMessage(1));
    }

    /// Sound in the lesson's codec that decodes to nothing.
    static QByteArray noiseInTheLessonsCodec(std::mt19937& random) {
        QByteArray noise(64 * 1024, 0);
        std::ranges::generate(noise, random);
        // Set after the random fill, as the first byte of a sound message states its codec. The
        // rest stays noise.
        noise[0] = '\x2F';
        return noise;
    }

    // Takes x in the progress bar's own coordinates, in which the handle rests at 20 at the start
    // of a lesson. The 100 ms afterwards let the seek take effect and also count as time played.
    void dragHandleTo(double x) {
        drag(bar().progress->bar->localToGlobal({}), bar().progress->localToGlobal({x, 12}));
        advance(100);
    }

    // Takes shares of the volume line's length, so 0.5 is its middle and 2 lies well beyond its
    // right end.
    void dragVolume(double from, double to) {
        const auto at = [&](double share) {
            return bar().volume->localToGlobal({bar().volume->line->x() + share * bar().volume->w, 18});
        };
        drag(at(from), at(to));
    }

    void expectLeft() {
        advance();
        EXPECT_EQ(find<OPTPlayer>(), nullptr);
        EXPECT_EQ(find<Notice>(), nullptr);
        EXPECT_EQ(stage->aspectRatio(), AspectRatio::Portrait);
        // The connection is closed in real time and not on the test's clock, so this is waited
        // for.
        EXPECT_TRUE(waitUntil([&] { return server.media().peers().empty(); }));
    }

    const QByteArray recording = sampleRecording(20);
    QJsonObject configuration = server.lessonConfiguration(101);
};

// The host is replaced, while the same text in the path stays. The stream name is built from year
// and class without the folder's address, and the year may be a number where the class is text.
TEST(LessonConfiguration, BuildsItsAddresses) {
    const auto lesson = LessonConfiguration::parse(
        R"({"server":"rtmp://m/app","media":"http://1.2.3.4/1.2.3.4","nyr":2026,"classid":"9","slyd":"s","tavo":"t",
            "flv":"f","daoxue":"d"})",
        {.mediaHost = "1.2.3.4", .mediaHostSubstitute = "school"});
    ASSERT_TRUE(lesson);
    const QString folder = "http://school/1.2.3.4/2026/9/";
    EXPECT_EQ(
        (QStringList{lesson->folderUrl, lesson->deckUrl, lesson->lessonUrl, lesson->annotationUrl, lesson->streamName}),
        (QStringList{folder, folder + "data/slyd/s", folder + "data/tavo/t", folder + "data/tavo/d", "2026/9/f"}));
}

TEST(TimeText, HasTwoDigitsOrMore) {
    // Fractions are dropped: 725.9 seconds are 12 minutes and 5 seconds. Hours may grow to three
    // digits, as 360,000 / 3600 = 100 shows.
    EXPECT_EQ(MelvixPlayer::secondToDate(725.9), "00:12:05");
    EXPECT_EQ(MelvixPlayer::secondToDate(360'000), "100:00:00");
}

TEST_F(Playback, TheBoardFollowsTheSoundToTheEnd) {
    beginOpening(101);
    EXPECT_EQ(texts().section('\n', 0, 0), "正在获取课程信息...");
    saveSnapshot("player-loading");
    // At 0.9 s the red bar of second 1 must not be there yet, and 200 ms later it must.
    advance(900);
    EXPECT_EQ(server.media().peers().at(0)->arguments(), (QVariantList{"1001", "1001"}));
    EXPECT_EQ(player->classId(), 101u);
    EXPECT_EQ(boardPixel(450, 100), FIRST_PAGE);
    advance(200);
    EXPECT_EQ(boardPixel(450, 100), RED);

    advance(9000);
    EXPECT_EQ(boardPixel(450, 100), SECOND_PAGE);
    // The length stands before the time played. After 0.9 + 0.2 + 9 = 10.1 seconds of 20 the
    // handle and the bar's frame are both at the half.
    EXPECT_TRUE(texts().contains("00:00:20\n00:00:10")) << qPrintable(texts());
    EXPECT_NEAR(bar().progress->bar->x(), 372, 3);
    EXPECT_EQ(bar().progress->currentFrame(), 50);
    EXPECT_EQ(notice(), "");

    advance(9500);
    EXPECT_EQ(boardPixel(450, 400), BLUE);
    advance(1000);
    EXPECT_EQ(notice(), "播放完毕");
    // At the end, neither a pause nor a click may replace the closing notice or start the sound
    // again. Closing the mask wipes the drawn bars, and the page beneath them stays.
    player->pause();
    click({300, 300});
    EXPECT_EQ(notice(), "播放完毕");
    player->closeMsgMask();
    EXPECT_EQ(boardPixel(450, 400), SECOND_PAGE);
}

TEST_F(Playback, NothingOfTheLessonPaintsOutsideItsBoard) {
    // A GIF of 4096 x 4096, shown small, whose block of one colour reaches past the board's right and bottom edges.
    constexpr Rgb GIF_COLOR = 0x20B040;
    const QRect block(800, 1200, 700, 500);
    const std::vector<GifBytes::Frame> frames{
        {.area = block, .pixels = std::vector<uint8_t>(size_t(block.width() * block.height()), 1), .centiseconds = 10},
        {.area = {1, 0, 1, 1}, .pixels = {0}, .centiseconds = 10}};
    server.putWebFile(FOLDER + "data/classFile/huge.gif",
                      GifBytes::picture({4096, 4096}, {0x000000, GIF_COLOR}, frames, 0));
    const auto picture = actionAt(500, MouseAction::ACTION_IMG);
    picture->mousePath = {700, 400, 0, 220, 140};
    picture->content = "classFile/huge.gif";
    insertAction(0, picture);
    open();
    advance(1200);
    // Makes sure that the picture is on show, as a count of zero outside the board would prove
    // nothing without it.
    ASSERT_EQ(boardPixel(900, 580), GIF_COLOR);
    const QRectF board(onBoard(0, 0), onBoard(920, 600));
    const QImage& shown = stage->render();
    int outside = 0;
    // Goes through each pixel of the rendered stage and places it by its centre, so a pixel on the
    // edge counts for the side where its centre lies.
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x)
            outside += (shown.pixel(x, y) & 0xFFFFFF) == GIF_COLOR && !board.contains(QPointF(x + 0.5, y + 0.5));
    }
    EXPECT_EQ(outside, 0) << "pixels of the picture outside the board";
}

TEST_F(Playback, TheLessonsOwnEndKeepsTheBoardAndLetsThePupilLeave) {
    insertAction(1, actionAt(1500, MouseAction::ACTION_END));
    open();
    // This is past the page turn at 8 s, yet the red bar of the first page is still seen: after
    // the lesson's own end at 1.5 s no further record is carried out.
    advance(9600);
    EXPECT_EQ(notice(), "课程已播放完毕，谢谢！");
    EXPECT_TRUE(colorsMatch(boardPixel(450, 100), 0x800000)) << "beneath the veil";
    click(*find<shell::CloseBtn>());
    expectLeft();
}

TEST_F(Playback, DraggingTheHandleSeeksSoundAndBoard) {
    open();
    // Lands at about 16 s, past the blue bar of second 15, so the board must have turned the page
    // and drawn the bar on the way.
    dragHandleTo(20 + 700 * 0.82);
    EXPECT_NEAR(time(), 16.1, 0.11);
    EXPECT_EQ(std::pair(boardPixel(450, 100), boardPixel(450, 400)), std::pair(SECOND_PAGE, BLUE));

    // Seeking back has to rebuild the first page as it was between seconds 1 and 5, with the red
    // bar and without the green one, which follows 1.2 s later.
    dragHandleTo(20 + 700 * 0.21);
    EXPECT_EQ(std::pair(boardPixel(450, 100), boardPixel(450, 200)), std::pair(RED, FIRST_PAGE));
    advance(1200);
    EXPECT_EQ(boardPixel(450, 200), GREEN);

    player->goTo(14);
    advance(1200);
    EXPECT_EQ(boardPixel(450, 400), BLUE);
    // Positions off either end count as the start and the end of the lesson.
    dragHandleTo(-30);
    EXPECT_LT(time(), 0.2);
    dragHandleTo(790);
    EXPECT_EQ(notice(), "播放完毕");
}

TEST_F(Playback, ARepeatedStartKeepsErasingAlive) {
    author::BoardWork board;
    drawBar(board, 100, 100, RED);
    board.erase({400, 84, 100, 32});
    board.act(MouseAction::ACTION_PAUSE);
    putLesson(board.encode(101));
    open();
    advance(600);
    // The start of play is reported a second time in the middle of the lesson. The erased part, x
    // 400 to 500 of the bar, must stay erased: x 350 is still red and x 450 shows the page.
    player->ns()->dispatchEvent(NetStatusEvent(NetStatusEvent::status(NetStatusEvent::PLAY_START)));
    advance(2000);
    EXPECT_EQ(std::pair(boardPixel(350, 100), boardPixel(450, 100)), std::pair(RED, FIRST_PAGE));
}

TEST_F(Playback, PausesByButtonAndSilentlyByTheLesson) {
    insertAction(1, actionAt(3000, MouseAction::ACTION_PAUSE));
    open();
    click(*named("pausebtn"));
    advance(2000);
    EXPECT_EQ(notice(), PAUSED);
    EXPECT_EQ(bar().pauseButton->currentFrame(), 2);
    EXPECT_LT(time(), 0.2);

    tapText(PAUSED);
    EXPECT_EQ(bar().pauseButton->currentFrame(), 1);
    // Five seconds pass but the time stops at 3, where the lesson pauses itself. That pause shows
    // no notice, unlike the one by button, and the same button ends it.
    advance(5000);
    EXPECT_NEAR(time(), 3, 0.05);
    EXPECT_EQ(notice(), "");
    click(*named("pausebtn"));
    advance(2500);
    EXPECT_EQ(boardPixel(450, 200), GREEN);
}

TEST_F(Playback, APauseBeforeTheFirstSoundLastsUntilAClick) {
    // The stall is set before opening, so no sound has played when pause() comes. The notice
    // afterwards therefore offers to start, not to resume.
    server.media().stall();
    open();
    EXPECT_EQ(notice(), BUFFERING);
    player->pause();
    server.media().endStall();
    advance();
    EXPECT_EQ(notice(), "点击任意位置开始播放");
    click({300, 300});
    advance(1200);
    EXPECT_EQ(boardPixel(450, 100), RED);
}

TEST_F(Playback, TheVolumeChangesWhenThePressEnds) {
    open();
    press(bar().volume->localToGlobal({3, 18}));
    // While the pointer is down the control already shows 0, but the stream keeps its volume of 1
    // until the release.
    EXPECT_EQ(std::pair(bar().volume->v, player->ns()->volume()), std::pair(0.0, 1.0));
    release(bar().volume->localToGlobal({3, 18}));
    EXPECT_EQ(player->ns()->volume(), 0);
    dragVolume(0.2, 2);
    EXPECT_GT(player->ns()->volume(), 0.9) << "the pointer left the control";
}

TEST_F(Playback, FullViewStretchesAndCarriesOverToTheNextLesson) {
    open();
    EXPECT_EQ(player->position(), QPointF(58, 0));
    click(*bar().fullButton);
    EXPECT_EQ(player->displayState(), "fullScreen");
    // The second lesson is opened from full view without leaving it first. The old connection
    // goes, so one peer remains, and the new player starts in full view.
    open();
    EXPECT_TRUE(waitUntil([&] { return server.media().peers().size() == 1; }));
    EXPECT_EQ(player->position(), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(player->scaleX(), 922.0 / 891);
    click(*bar().fullButton);
    EXPECT_DOUBLE_EQ(player->scaleX(), 602.0 / 667);
}

TEST_F(Playback, AStallIsTriedThriceAndThenANewStreamTakesOver) {
    addCamera();
    server.media().stall(3.5);
    open();
    dragVolume(0.2, 0.5);
    const double volume = player->ns()->volume();
    EXPECT_NEAR(volume, 0.5, 0.03);
    for (int step = 0; step < 50 && notice() != BUFFERING; ++step) advance(100);
    // The board's 920 x 600 is drawn 891 x 630 here. So 690 and 230 become 668.25 and 222.75
    // across, and 450 and 150 become 472.5 and 157.5 down.
    EXPECT_EQ(player->rVideo()->boundsInParent().toRect(), QRectF(668.25, 472.5, 222.75, 157.5).toRect());
    server.media().stall(0);
    const double stalledAt = time();
    // Keeping the old stream alive makes the comparisons sound, as a new stream could otherwise be
    // given the same address.
    const auto first = refOf(player->ns());

    const LogCapture log;
    advance(200);
    // The tries come 5 s apart. Each round looks 4.8 s and 5.2 s after the one before was due, so
    // the message must fall in between. The first three seek to 2 s before the stall, and the
    // fourth opens a new stream at the stall itself.
    for (int tries = 1; tries <= 4; ++tries) {
        const QString text = tries < 4 ? QString("正在第%1次尝试恢复播放").arg(tries) : "非常抱歉！尝试恢复播放失败";
        advance(4600);
        EXPECT_FALSE(log.contains(text));
        EXPECT_EQ(player->ns(), first.get());
        advance(400);
        EXPECT_TRUE(log.contains(text));
        EXPECT_NEAR(time(), tries < 4 ? stalledAt - 2 : stalledAt, 0.01);
    }
    EXPECT_NE(player->ns(), first.get());

    server.media().endStall();
    advance(2000);
    EXPECT_EQ(notice(), "");
    EXPECT_EQ(boardPixel(450, 200), GREEN);
    EXPECT_TRUE(colorsMatch(boardPixel(800, 520), BLUE, 30)) << "the camera's picture after second 4";
    // The new stream must be given the volume that the pupil had set on the old one.
    EXPECT_EQ(player->ns()->volume(), volume);
}

TEST_F(Playback, AServerThatGoesAwayIsToldAndTheControlsShowThatNothingPlays) {
    const QString LOST = "与课程服务器的连接已断开，请关闭后重新打开课程";
    server.media().stall(5);  // what the player has in store ends there
    for (const bool thenSeeks : {false, true}) {
        SCOPED_TRACE(thenSeeks ? "and the pupil seeks past what it has" : "while it plays");
        open();
        advance(3000);
        server.media().dropConnections();
        // Position 370 is second 10, beyond the 5 seconds that the server has sent.
        if (thenSeeks) dragHandleTo(370);
        int waited = 0;
        EXPECT_TRUE(waitUntil([&] { return clock.advance(10), waited += 10, notice() == LOST; }))
            << qPrintable(notice());
        // Without a seek, 2 of the 5 seconds in store are left after 3 have played. With one there
        // is nothing to play, and the loss is told once the 5 s of a stall are over.
        EXPECT_LT(waited, thenSeeks ? 6000 : 2500) << "within the time of a stall";
        EXPECT_EQ(bar().pauseButton->currentFrame(), VxPauseBtn::PAUSED);
        const double stood = time();
        EXPECT_NEAR(stood, thenSeeks ? 10 : 5, 0.3) << "what was in store has played";
        // After the loss neither a click nor the handle may start anything or replace the notice.
        click({300, 300});
        dragHandleTo(600);
        advance(2000);
        EXPECT_EQ(time(), stood);
        EXPECT_EQ(notice(), LOST);
        app().enterHome();
        advance();
    }
}

TEST_F(Playback, AStreamThatStandsAfterASeekIsTriedAsAStall) {
    server.media().stall(5);
    open();
    advance(3000);
    // The seek goes to second 10 while the server stops at 5, so no sound comes. The player has to
    // notice this by the time standing still.
    dragHandleTo(370);
    const LogCapture log;
    advance(4500);
    EXPECT_EQ(notice(), BUFFERING);
    advance(1500);
    EXPECT_TRUE(log.contains("正在第1次尝试恢复播放")) << "though the stream never said that it ran dry";
    server.media().endStall();
    advance(3000);
    EXPECT_EQ(notice(), "");
    EXPECT_GT(time(), 9);
}

TEST_F(Playback, AStreamOfWhatCannotBePlayedIsTriedThenRenewedAndThenTheLessonEnds) {
    ScriptedServer media;
    openScripted(media);
    // Nothing that decodes, all at one time stamp.
    std::mt19937 random(1);
    for (int message = 0; message < 40; ++message) {
        media.send({RtmpMessage::Type::Audio, 1, 0, noiseInTheLessonsCodec(random)});
    }

    const LogCapture log;
    const auto playUntil = [&](const QString& text) {
        return waitUntil([&] { return clock.advance(40), log.contains(text) || notice() == text; });
    };
    EXPECT_TRUE(playUntil("正在第1次尝试恢复播放")) << "a stream that stands is a stall";
    EXPECT_TRUE(playUntil("正在第3次尝试恢复播放"));
    EXPECT_TRUE(playUntil("非常抱歉！尝试恢复播放失败"));
    // Taken after the third try has failed, when the player has already opened its second stream.
    // If that one does not play either, the lesson ends instead of opening a third.
    const auto renewed = refOf(player->ns());
    EXPECT_TRUE(playUntil("非常抱歉！课程无法继续播放，请关闭后重新打开课程")) << qPrintable(notice());
    EXPECT_EQ(player->ns(), renewed.get()) << "not renewed again";
    EXPECT_EQ(bar().pauseButton->currentFrame(), VxPauseBtn::PAUSED);
}

TEST_F(Playback, TheTimeShownStaysWithinTheLengthWhateverTheStreamDeclares) {
    ScriptedServer media;
    openScripted(media, 20);
    // The stream's own statement of its duration must not replace the 20 seconds that the server
    // gave as the length.
    media.send(RtmpCommand{"onMetaData", {QVariantMap{{"duration", 1e308}}}}.toDataMessage(1));
    std::mt19937 random(1);
    for (uint32_t milliseconds = 0; milliseconds <= 4000; milliseconds += 500) {
        media.send({RtmpMessage::Type::Audio, 1, milliseconds, noiseInTheLessonsCodec(random)});
    }
    media.send(RtmpCommand{RtmpCommand::STATUS, {NetStatusEvent::status(NetStatusEvent::PLAY_STOP)}}.toMessage(1));
    int waited = 0;
    // The wait is twice as long as the sound, which ends at 4 s. The time must stop there and not
    // run on with the clock.
    ASSERT_TRUE(waitUntil([&] { return clock.advance(40), (waited += 40) >= 8000; }));
    EXPECT_TRUE(texts().contains(QRegularExpression("00:00:20\n00:00:0[45]$"))) << qPrintable(texts());
    EXPECT_LT(bar().progress->bar->x(), 200);
}

TEST_F(Playback, AStreamThatTheServerCannotPlayEndsTheLessonWithItsNotice) {
    for (const QString code :
         {NetStatusEvent::PLAY_FAILED, NetStatusEvent::STREAM_NOT_FOUND, NetStatusEvent::STREAM_FAILED}) {
        SCOPED_TRACE(code.toStdString());
        ScriptedServer media;
        openScripted(media);
        media.send(RtmpCommand{RtmpCommand::STATUS, {NetStatusEvent::status(code)}}.toMessage(1));
        int waited = 0;
        // One second is far less than the 5 s before a first try, so the notice has to come from
        // the status itself.
        ASSERT_TRUE(waitUntil([&] { return clock.advance(40), (waited += 40) >= 1000; }));
        EXPECT_EQ(notice(), "非常抱歉！课程无法继续播放，请关闭后重新打开课程") << "at once, not after trying again";
    }
}

TEST_F(Playback, ALengthThatIsNoLessonsIsNoLength) {
    // A day has 86,400 seconds, so 86,401 is just too long. Like the huge, the negative and the
    // undefined value it is shown as a length of zero.
    for (const double length : {1e300, 86'401.0, -3.0, std::nan("")}) {
        SCOPED_TRACE(length);
        ScriptedServer media;
        openScripted(media, length);
        std::mt19937 random(1);
        for (uint32_t milliseconds = 0; milliseconds <= 2000; milliseconds += 500) {
            media.send({RtmpMessage::Type::Audio, 1, milliseconds, noiseInTheLessonsCodec(random)});
        }
        int waited = 0;
        ASSERT_TRUE(waitUntil([&] { return clock.advance(40), (waited += 40) >= 1000; }));
        EXPECT_TRUE(texts().startsWith("00:00\n")) << "as from a server that knows no length: " << qPrintable(texts());
    }
}

TEST_F(Playback, AStallThatClearsIsNotTried) {
    server.media().stall(1.5);
    open();
    // The sound stops at 1.5 s, so 2.5 s of standing still have passed, half of what leads to a
    // try. Another 6 s then give 7.5.
    advance(4000);
    EXPECT_EQ(notice(), BUFFERING);
    const LogCapture log;
    server.media().endStall();
    advance(6000);
    EXPECT_FALSE(log.contains("尝试"));
    EXPECT_NEAR(time(), 7.5, 0.2);
}

TEST_F(Playback, WhatStopsTheLoadingSaysSo) {
    server.putWebFile(FOLDER + "data/tavo/junk", "no lesson");
    // A copy of the working configuration, from which each round starts, so that one entry at a
    // time is wrong.
    const QJsonObject sound = configuration;
    const std::tuple<QString, QJsonValue, QString> cases[] = {
        {"flv", QJsonValue::Undefined, LOAD_FAILED},
        {"media", "file://" + server.contentPath("web"), LOAD_FAILED},
        {"server", "", LOAD_FAILED},
        {"slyd", "missing", LOAD_FAILED},
        {"tavo", "junk", LOAD_FAILED},
        {"tavo", "missing", server.httpUrl(FOLDER + "data/tavo/missing")},
        {"daoxue", "", LOAD_FAILED},  // gets as far as the refusal
    };
    for (const auto& [key, value, text] : cases) {
        configuration = sound;
        configuration[key] = value;
        // The last case has nothing wrong in its files: the media server turns the player away
        // instead.
        server.media().setRefusing(key == "daoxue");
        open();
        const auto background = find<VxBackground>();
        EXPECT_TRUE(background && waitUntil([&] { return background->msger->text() == text; })) << qPrintable(key);
        EXPECT_EQ(message(), "");
    }
    pressKey(key::BACK);
    expectLeft();
}

TEST_F(Playback, PlaysWithAnnotationsWithoutThemAndWithoutADeck) {
    author::BoardWork annotations;
    drawBar(annotations, 0, 500, YELLOW);
    // The annotation file is named before it exists on the server, so the first round shows that a
    // lesson plays without it. The last round loses the deck, and the annotations go with it,
    // while the lesson's own red bar is still drawn.
    configuration["daoxue"] = "notes.tavo";
    const auto expectPlaying = [&](Rgb atAnnotation) {
        open();
        advance(1200);
        EXPECT_EQ(std::pair(boardPixel(450, 100), boardPixel(450, 500)), std::pair(RED, atAnnotation));
    };
    expectPlaying(FIRST_PAGE);
    server.putWebFile(FOLDER + "data/tavo/notes.tavo", annotations.encode(101));
    expectPlaying(YELLOW);
    putDeck("no deck");
    expectPlaying(WHITE);
}

TEST_F(Playback, TheLessonIsFetchedBesideTheDeckAndPlaysOnceTheDecksFirstPageIsOut) {
    const QByteArray lesson = fileBytes(server.contentPath("web/" + FOLDER + "data/tavo/101.tavo"));
    // Atomic, as the web server may answer on a thread of its own.
    std::atomic<bool> asked = false;
    server.web().route(FOLDER + "data/tavo/routed.tavo", [&](const auto&) {
        asked = true;
        return devserver::WebReply{lesson};
    });
    configuration["tavo"] = "routed.tavo";
    // With no page allowed out, a lesson file that was fetched after the deck would not be asked
    // for at all.
    HeldDeck held(0);
    beginOpening(101);
    EXPECT_TRUE(waitUntil([&] { return clock.advance(1), asked.load(); })) << "while no page of the deck is out";

    held.allow(1);
    ASSERT_TRUE(waitUntil([&] { return clock.advance(10), boardPixel(450, 100) == RED; })) << qPrintable(texts());
    EXPECT_EQ(boardPixel(450, 50), FIRST_PAGE);
    EXPECT_FALSE(player->ppt()->totalFrames() > 1) << "the rest of the deck is held back";
}

TEST_F(Playback, ATurnToAPageNotYetOutHoldsTheLessonUntilThePageIsOutOrTheDeckFails) {
    QByteArray noise(256 * 1024, 0);
    std::ranges::generate(noise, std::mt19937(1));
    // The noise does not compress and fills nearly the whole file, so half of the file holds the
    // first page and breaks off within the second.
    const QByteArray damaged = author::packDeck({plainPng(FIRST_PAGE), noise});
    for (const bool comes : {true, false}) {
        SCOPED_TRACE(comes ? "the page comes" : "the deck fails");
        if (!comes) putDeck(damaged.first(damaged.size() / 2));
        HeldDeck held(1);
        beginOpening(101);
        ASSERT_TRUE(waitUntil([&] { return clock.advance(10), boardPixel(450, 100) == RED; })) << qPrintable(texts());
        // The unpacking waits, so the clock is moved without waiting for all to settle.
        const auto play = [&](int milliseconds) {
            constexpr int STEP_MS = 40;
            int steps = milliseconds / STEP_MS;
            ASSERT_TRUE(waitUntil([&] { return clock.advance(STEP_MS), --steps == 0; }));
        };
        // The red bar shows at about 1 s, so this would lead to about 9.5 s. The time has to stop
        // at 8, where the page turns.
        play(8500);
        const double turn = time();
        EXPECT_NEAR(turn, 8, 0.3);
        play(3000);
        EXPECT_NEAR(time(), turn, 0.05) << "the sound waits for the page";
        EXPECT_EQ(boardPixel(450, 100), RED) << "the board too";

        // Lets the worker go on to the second page. In one round the page comes out, in the other
        // the worker finds the file broken off. Both have to set the lesson going again.
        held.allow(2);
        EXPECT_TRUE(waitUntil([&] { return clock.advance(10), time() > turn + 1; }));
        EXPECT_TRUE(!comes || boardPixel(450, 100) == SECOND_PAGE) << "the page turned once it was out";
        app().enterHome();
        advance();
    }
}

TEST_F(Playback, ALessonFileThatFailsWhileTheDeckArrivesEndsTheDecksUnpacking) {
    // Sends half of the deck, whose second page does not compress, and refuses the lesson once the first page is out.
    QTcpServer media;
    ASSERT_TRUE(media.listen(QHostAddress::LocalHost));
    configuration["media"] = QString("http://127.0.0.1:%1").arg(media.serverPort());
    constexpr qsizetype NOISE_BYTES = 256 * 1024;
    QByteArray noise(NOISE_BYTES, 0);
    std::ranges::generate(noise, std::mt19937(1));
    const QByteArray deck = author::packDeck({plainPng(FIRST_PAGE), noise});
    std::vector<std::unique_ptr<QTcpSocket>> clients;
    QTcpSocket* lessonClient = nullptr;
    // Has to be called again and again while waiting, as nothing else serves these sockets. An
    // unfinished request is just peeked at and stays in the socket for the next call. A request
    // for anything but the deck is kept open and answered later by the test.
    const auto serve = [&] {
        while (media.hasPendingConnections()) clients.emplace_back(media.nextPendingConnection());
        for (const auto& client : clients) {
            const QByteArray request = client->peek(client->bytesAvailable());
            if (!request.contains("\r\n\r\n")) continue;
            client->readAll();
            if (!request.contains("/data/slyd/")) {
                lessonClient = client.get();
                continue;
            }
            client->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(deck.size()) + "\r\n\r\n");
            client->write(deck.first(deck.size() / 2));
        }
    };
    beginOpening(101);
    ASSERT_TRUE(waitUntil(
        [&] { return serve(), clock.advance(10), lessonClient && player->ppt() && player->ppt()->totalFrames() > 0; }));
    lessonClient->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");

    const auto background = find<VxBackground>();
    EXPECT_TRUE(background &&
                waitUntil([&] { return clock.advance(10), background->msger->text().endsWith(".tavo"); }));
    // The rest of the deck never comes and its connection stays open. Everything can settle only
    // if the failed lesson has also ended the unpacking.
    EXPECT_TRUE(clock.settle(SETTLE_MS)) << "the unpacking still waits for the rest of the deck";
}

TEST_F(Playback, FetchesFromTheHostThatTheSettingsPutForTheNamedOne) {
    QByteArray settings = server.configuration();
    settings.replace("</config>",
                     "<lessonHost>127.0.0.9</lessonHost>"
                     "<lessonHostReplacement>127.0.0.1</lessonHostReplacement></config>");
    putFile(scratchPath("config.vx"), settings);
    launch(PUPIL);
    configuration["media"] = QString(configuration["media"].toString()).replace("127.0.0.1", "127.0.0.9");
    open();
    advance(1200);
    EXPECT_EQ(boardPixel(450, 100), RED);
}

TEST_F(Playback, CanBeLeftAtEveryStepOfLoading) {
    server.putWebFile(FOLDER + "data/tavo/notes.tavo", author::BoardWork().encode(101));
    configuration["daoxue"] = "notes.tavo";
    // Round n lets n changes pass and then leaves, so the early rounds leave right after opening
    // and the later ones further into the loading. The loop ends with the round in which the
    // lesson was already playing.
    for (bool playing = false; int turns : std::views::iota(0)) {
        beginOpening(101);
        // Each round goes one change further: of the text, or of the work that is under way.
        const auto state = [&] { return std::tuple(texts(), PendingWork::count(), server.media().messageCount()); };
        for (int turn = 0; turn < turns && !playing; ++turn) {
            const auto before = state();
            (void)waitUntil([&] { return clock.advance(1), state() != before; }, 50);
            playing = player->ns() && time() > 0;
        }
        // The test gives up its own reference first. If the player is still alive after leaving,
        // something else holds it.
        const std::weak_ptr<MelvixPlayer> released = std::exchange(player, nullptr);
        pressKey(key::BACK);
        expectLeft();
        ASSERT_TRUE(released.expired());
        if (playing) break;
        ASSERT_LT(turns, 200);
    }
}

TEST_F(Playback, PlaysFromAServerThatKnowsNoLength) {
    const Nginx nginx;
    nginx.putRecording(FOLDER + "101", recording);
    configuration["server"] = nginx.recordingsUrl();
    beginOpening(101);
    ASSERT_TRUE(waitUntil([&] { return clock.advance(10), boardPixel(450, 100) == RED; })) << qPrintable(texts());
    ASSERT_TRUE(waitUntil([&] { return clock.advance(10), !texts().contains("00:00:00"); }));
    // With no length known the total reads 00:00 while the time played runs on, and the handle
    // stays at the start as there is no share to show.
    EXPECT_TRUE(texts().startsWith("00:00\n00:00:0")) << qPrintable(texts());
    EXPECT_EQ(bar().progress->bar->x(), 20);
}

struct Recovery : StageTest {};

TEST_F(Recovery, AStallNearTheStartIsSoughtToTheStart) {
    std::vector<double> seeks, reopenings;
    StallRecovery recovery({
        .time = [] { return 1.5; },
        .resume = [] {},
        .seek = [&](double seconds) { seeks.push_back(seconds); },
        .reopen = [&](double seconds) { reopenings.push_back(seconds); },
        .notify = [](const QString&) {},
    });
    recovery.begin();
    clock.advance(15'100);
    EXPECT_EQ(seeks, (std::vector<double>{0, 0, 0}));
    EXPECT_TRUE(reopenings.empty());
    clock.advance(5000);
    EXPECT_EQ(reopenings, std::vector<double>{1.5});
}

struct ProgressBar : StageTest {};

TEST_F(ProgressBar, HasADragOfItsOwn) {
    const auto progress = stage->emplaceChild<VxProgressBar>();
    int changes = 0;
    progress->on(Event::CHANGE, &owner, [&] { ++changes; });
    press({20, 12});
    moveTo({700, 90});
    // A value set from outside during the drag must not pull the handle from under the pointer.
    // The handle also keeps its height and stops at x 560, though the pointer went to 700, 90.
    progress->setValue(10);
    EXPECT_TRUE(progress->isSeek());
    EXPECT_EQ(progress->bar->position(), QPointF(560, 12));
    moveTo({260, 12});
    release({260, 12});
    // One CHANGE for the whole drag, raised by the release. After that setValue() moves the handle
    // again.
    EXPECT_EQ(std::pair(progress->value(), changes), std::pair(50.0, 1));
    progress->setValue(10);
    EXPECT_EQ(progress->bar->x(), 52);
}

}  // namespace
}  // namespace melvix::test

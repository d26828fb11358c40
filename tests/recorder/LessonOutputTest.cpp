#include <sys/resource.h>

#include <csignal>
#include <random>
#include <set>

#include "RecorderTest.h"
#include "lesson/MouseActionPlayer.h"
#include "peers/Ffmpeg.h"
#include "peers/TestServer.h"
#include "platform/core/Zlib.h"
#include "support/FakeDesktop.h"
#include "support/HttpServer.h"
#include "support/MovieBytes.h"

namespace melvix::recorder {
namespace {

using lesson::MouseActionPlayer;
using lesson::TextBox;

class LessonOutput : public RecorderTest {
public:
    test::FakeDesktop desktop;
    /// Serves the clips of the lesson.
    std::unique_ptr<test::TestServer> media;

    QByteArray inflated() const { return *zlibUncompress(recorder->getData()); }

    /// What the teacher sees, without the blackboard's handles and the buttons, which no replay has.
    QImage taught() {
        recorder->resizeBlackboardControl(0, 0);
        recorder->blackBoardCloseBtn()->setVisible(false);
        recorder->whiteBoardCloseBtn()->setVisible(false);
        wait(1000);
        return snapshot();
    }

    /// Once a clip plays from it, the media server takes part in every move of time.
    void wait(double milliseconds) { media ? media->advance(clock, milliseconds) : clock.advance(milliseconds); }

    QImage replayed() {
        const auto screen = make<Stage>(1024, 768);
        const auto player =
            make<MouseActionPlayer>(screen->emplaceChild<Sprite>(), nullptr, make<lesson::PlayTimerCounter>());
        player->setProps({.blackBorad = make<lesson::BlackBorad>(),
                          .whiteBorad = make<lesson::WhiteBoard>(),
                          .remarkBorad = make<lesson::CommentGround>()});
        // A clip shows what it shows at a moment of its own, so a lesson with one replays in time.
        player->setPlayMode(media ? MouseActionPlayer::NORMAL : MouseActionPlayer::ALMOST);
        player->start(MouseActionPlayer::loadByteArray(recorder->getData()));
        for (int load = 0; load < 10 && !player->playEnded(); ++load) settle();
        for (double waited = 0; media && !player->playEnded() && waited < 120'000; waited += 100) wait(100);
        EXPECT_TRUE(player->playEnded());
        if (media) wait(1000);  // as the teacher did, for a text to be typed out
        return screen->render();
    }

    /// The teacher's own control bar and frame, which a replayed clip has not: the bar slides out once the pointer
    /// leaves the clip, and the frame goes for good with a click outside it.
    void putAwayTheClipControls() {
        moveTo({1000, 30});
        wait(300);
        click({1000, 30});
    }

    /// All that a file keeps of each record.
    static QStringList described(const lesson::ActionList& records) {
        QStringList lines;
        for (const auto& record : records) {
            QStringList values;
            for (const int32_t value : record->mousePath) values << QString::number(int16_t(value));
            QStringList stamps;
            for (const int32_t stamp : record->timeList) stamps << QString::number(stamp);
            lines << QString("%1 at %2: %3 %4 [%5]")
                         .arg(record->action)
                         .arg(stamps.join(u','), record->content,
                              QString(record->data ? record->data->bytes().toHex() : QByteArray()), values.join(u' '));
        }
        return lines;
    }

    /// One still frame of one colour. A clear code before every two pixels keeps the codes at three bits.
    static QByteArray gif(int width, int height, Rgb colour) {
        constexpr int CLEAR = 4, END = 5, BITS = 3, MOST_BLOCK = 255;
        QByteArray codes;
        uint32_t pending = 0;
        int count = 0;
        const auto put = [&](int code) {
            pending |= uint32_t(code) << count;
            for (count += BITS; count >= 8; count -= 8, pending >>= 8) codes += char(pending & 0xFF);
        };
        for (int pixel = 0; pixel < width * height; pixel += 2) {
            put(CLEAR);
            put(0);
            if (pixel + 1 < width * height) put(0);
        }
        put(END);
        if (count > 0) codes += char(pending & 0xFF);

        ByteBuffer file;
        file.writeBytes("GIF89a").writeLittleEndian(uint16_t(width)).writeLittleEndian(uint16_t(height));
        file.writeBytes(QByteArray::fromHex("800000"));
        for (const int shift : {16, 8, 0}) file.writeBytes(QByteArray(1, char(colour >> shift)));
        file.writeBytes(QByteArray::fromHex("000000"));
        file.writeBytes(QByteArray::fromHex("2c00000000")).writeLittleEndian(uint16_t(width));
        file.writeLittleEndian(uint16_t(height)).writeBytes(QByteArray::fromHex("0002"));
        for (qsizetype at = 0; at < codes.size(); at += MOST_BLOCK) {
            const QByteArray block = codes.mid(at, MOST_BLOCK);
            file.writeBytes(QByteArray(1, char(block.size()))).writeBytes(block);
        }
        return file.writeBytes(QByteArray::fromHex("003b")).bytes();
    }

    testing::AssertionResult replaysAlike() {
        // Qt draws glyphs a little darker into a cached picture than straight onto the screen.
        constexpr int TOLERANCE = 64;
        const QImage seen = taught();
        return test::picturesMatch(replayed(), seen, 0.00002, TOLERANCE);
    }
};

TEST_F(LessonOutput, WritesTheHeaderAndEachRecordExactly) {
    const auto header = [](const char* count) {
        return "VexorinLearn" +
               QByteArray::fromHex(QByteArray("3FF33333") + count + "001E 00 00000000 0000 44800000 44400000 0000");
    };
    EXPECT_EQ(recorder->getData().at(0), 0x78);
    EXPECT_EQ(inflated(), header("00000000"));

    use(Code::ACTION_DRAW);
    clock.advance(1500);
    press({100, 200});
    clock.advance(120);
    release({100, 200});
    EXPECT_EQ(inflated(),
              header("00000001") +
                  QByteArray::fromHex(
                      "00000000 0002 000005DC 00000654 0000 0000000A 0002000000003F800000 00000002 0064 00C8"));

    recorder->addHanzi("三个字", 40'000, 0, 0);
    EXPECT_TRUE(inflated().endsWith(QByteArray::fromHex("0009") + "三个字" +
                                    QByteArray::fromHex("00000007 00000000000000 00000002 9C40 0000")));
    EXPECT_EQ(recorder->getData(), recorder->getData());

    const auto homework = make<MouseActionRecoder>(page, nullptr, MouseActionRecoder::HOMEWORK_CHECKER);
    homework->slyd_tavo = "notes";
    const auto file = MouseActionPlayer::loadByteArray(homework->getData());
    EXPECT_EQ(file->isHomework, 1U);
    EXPECT_EQ(file->slyd_tavo, "notes");
}

TEST_F(LessonOutput, AFailedSaveIsReportedAndLosesNothing) {
    const QString path = test::scratchPath("lesson.tavo");
    recorder->addPause();
    ASSERT_TRUE(recorder->save(path));
    const QByteArray earlier = test::fileBytes(path);
    recorder->addEnd();

    // The disk is full after ten bytes.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit full{10, usual.rlim_max};
    setrlimit(RLIMIT_FSIZE, &full);
    const bool saved = recorder->save(path).ok();
    setrlimit(RLIMIT_FSIZE, &usual);

    EXPECT_FALSE(saved);
    EXPECT_EQ(messages, QStringList{"无法保存课程文件"});
    EXPECT_EQ(test::fileBytes(path), earlier);
    ASSERT_TRUE(recorder->save(path));
    EXPECT_EQ(MouseActionPlayer::loadByteArray(test::fileBytes(path))->actions->size(), 2U);
}

TEST_F(LessonOutput, AStrokeTooLongForOneRecordGoesOnInTheNext) {
    recorder->drawRate = 0;
    for (const auto& [stride, points] : {std::pair(5, 33'000), {900, 700}}) {
        const size_t before = codes().size();
        use(Code::ACTION_DRAW);
        press({50, 50});
        for (int index = 1; index < points; ++index) moveTo({50.0 + index % 2 * stride, 50.0 + index / 50});
        release({50, 50});

        const auto records = *MouseActionPlayer::loadByteArray(recorder->getData())->actions;
        ASSERT_EQ(records.size(), before + 2);
        const MouseAction &first = *records[before], &second = *records[before + 1];
        EXPECT_LE(first.timeList.size(), 32'767U);
        EXPECT_EQ(first.timeList.size(), first.mousePath.size() / 2 + 1);
        EXPECT_EQ(second.pathPoint(), first.pathPoint(first.mousePath.size() - 2));
        EXPECT_EQ(first.mousePath.size() + second.mousePath.size(), 2U * (points + 1));
        EXPECT_EQ(first.data->bytes(), second.data->bytes());
    }
}

TEST_F(LessonOutput, ALessonWithEveryToolReplaysAsItWasTaught) {
    test::HttpServer server;
    const QByteArray wide = png(1600, 600), small = png(200, 120);
    QMap<QString, QByteArray> served;  // by name; any other picture is the wide one
    server.handle("data/*", [&](const test::HttpRequest& request) {
        return test::HttpReply{.body = served.value(request.path.section('/', -1), wide)};
    });
    const auto serve = [&](const QString& path, const QByteArray& bytes) {
        served[path.section('/', -1)] = bytes;
        return install(path, bytes);
    };
    served["touch.png"] = small;
    MouseActionPlayer::httpServer = server.url();

    draw(Code::ACTION_DRAW, {{100, 100}, {900, 700}});
    recorder->addPageAction(Code::ACTION_NEXT, 1);
    page->removeChildren();
    MouseAction::LINE_SIZE = 4;
    MouseAction::LINE_COLOR = 0x1E7BE6;
    for (int style = 0; style <= 5; ++style) {
        MouseAction::LINE_STYLE = style;
        draw(Code::ACTION_LINE, {{40, 50.0 + 30 * style}, {240, 60.0 + 30 * style}});
    }
    draw(Code::ACTION_RECT, {{240, 380}, {40, 260}});
    recorder->cacheContent();
    draw(Code::ACTION_BANCA, {{100, 40}, {100, 70}, {110, 100}, {120, 250}});
    draw(Code::ACTION_CIRCULAR, {{60, 280}, {220, 360}});
    draw(Code::ACTION_GUN, {{300, 300}, {350, 350}});
    recorder->addText("勾股定理", TextBox::Plain, QPointF(60, 420));
    EXPECT_TRUE(replaysAlike());

    // Each step of the fingers lands on whole pixels and whole degrees, which is all that a file keeps.
    install("data/classFile/touch.png", small);
    use(Code::ACTION_IMG);
    moveTo({600, 560});
    recorder->addImgFile("data/classFile/touch.png");
    settle();
    pinch({550, 560, 650, 560}, {550, 560, 750, 560});
    pinch({600, 558, 700, 558}, {700, 458, 700, 558});
    EXPECT_EQ(last().mousePath, (Values{698, 508, 90, 2000, 2000}));
    ASSERT_TRUE(replaysAlike());
    use(Code::ACTION_NONE);

    recorder->isTouch = false;
    addPicture(wide, {500, 600});
    drag({900, 750}, {700, 675});
    holdShift(true);  // a file keeps whole degrees only
    drag({500, 505}, {560, 540});
    holdShift(false);
    click({1000, 30});
    EXPECT_TRUE(replaysAlike());

    // A moving picture shows from its top-left corner in both modes, and an animation at its own size, as they replay.
    for (const bool touch : {true, false}) {
        recorder->isTouch = touch;
        const QString name = touch ? "touch.gif" : "desktop.gif";
        serve("data/classFile/" + name, gif(120, 80, touch ? 0x00A000 : 0xA000A0));
        use(Code::ACTION_IMG);
        moveTo(touch ? QPointF(150, 600) : QPointF(350, 600));
        recorder->addImgFile("data/classFile/" + name);
        settle();
    }
    click({1000, 30});
    EXPECT_TRUE(replaysAlike());
    use(Code::ACTION_CARTOON);
    recorder->addSWF();
    const QSize wider(920, 600);  // than a picture may show
    desktop.choose(serve("data/b.swf", test::MovieBytes()
                                           .box(1, 0x2040C0, QRectF(QPointF(800, 500), QSizeF(100, 80)))
                                           .place(1, {.character = 1})
                                           .showFrame()
                                           .file(wider)));
    settle();
    click({1000, 30});
    EXPECT_TRUE(replaysAlike());
    use(Code::ACTION_NONE);

    // A remark shows where it replays, whatever point placed it.
    use(Code::ACTION_REMARK);
    recorder->showRemark("评语", "很好", true);
    click({300, 200});
    EXPECT_TRUE(replaysAlike());
    recorder->closeRemark();

    // A clip shows where, as large and at the moment that it replays, whatever fractions the pointer brought. The film
    // is red, green from its second second and blue from its fourth.
    media = std::make_unique<test::TestServer>();
    use(Code::ACTION_VIDEO);
    recorder->addWebVideo(media->putWebFile("film.flv", test::sampleRecording(10)), {}, 320, 240, 4);
    click({620, 80});
    wait(500);
    moveTo({700, 150});
    wait(300);
    const QPointF button(655, 300), track(689, 305);  // on the bar; 21 pixels of the track are a second of the film
    click(button);
    wait(300);
    click(track + QPointF(10, 0));
    wait(300);
    click(button);
    drag({700, 150}, {730.5, 170.5});
    drag({976.5, 346.5}, {936, 316});
    click({700, 150});  // a click on the picture plays it again
    wait(2000);
    click({700, 150});
    EXPECT_TRUE(test::colorsMatch(snapshot().pixel(700, 150), 0x00FF00)) << "paused in the film's third second";
    putAwayTheClipControls();
    EXPECT_TRUE(replaysAlike());

    recorder->openWhiteBoard();
    draw(Code::ACTION_DRAW, {{150, 600}, {900, 650}});
    recorder->cleanBoard();
    draw(Code::ACTION_DRAW, {{150, 650}, {900, 600}});
    recorder->clearAll();
    draw(Code::ACTION_DRAW, {{200, 200}, {300, 400}, {400, 200}});
    moveTo({600, 400});
    recorder->addText("为什么？", TextBox::TailRight);
    EXPECT_TRUE(replaysAlike());
    recorder->closeWhiteBoard();

    recorder->showBlackBorad();
    recorder->resizeBlackboardControl(20, 15);
    drag({270, 46}, {380, 40});
    draw(Code::ACTION_DRAW, {{450, 300}, {650, 300}, {450, 150}, {450, 300}});
    holdShift(true);
    draw(Code::ACTION_CIRCULAR, {{700, 350}, {800, 400}});
    moveTo({760, 220});
    recorder->addText("想一想", TextBox::TailLeft);
    EXPECT_EQ(last().mousePath, (Values{390, 190}));
    recorder->addEnd();
    EXPECT_TRUE(replaysAlike());
    EXPECT_GT(test::countPixels(snapshot(), 0, {700, 105, 80, 25}), 20) << "no chalk in a white bubble";
    saveSnapshot("recorder-lesson");
    recorder->closeBlackBorad();

    // What the host shows by itself, or what shows only once its stream plays, is compared record by record.
    use(Code::ACTION_VIDEO);
    const auto clip = recorder->addVideo("lesson1", "rtmp://127.0.0.1/vod", 320, 240, 4);
    click({400, 300});
    recorder->addMyVideoCtrl(4, Code::ACTION_CTRLVIDEO_SEEK, "12.5");
    recorder->addMyVideoCtrl(4, Code::ACTION_CTRLVIDEO_SCALE, "400_300_640_480");
    recorder->startRVideo(700, 20);
    recorder->moveRVideo(600, 20, 160, 120);
    recorder->stopRVideo();
    recorder->openChineseBox();
    recorder->addHanzi("永", 200, 200, 0xFF0000, 1, true, "sound/yong.mp3", "mp3");
    recorder->addHanziType(1, 1);
    recorder->closeChineseBox();
    use(Code::ACTION_CARTOON);
    recorder->addSWF();
    desktop.choose(install("data/a.swf", test::fileBytes(test::dataPath("movies/shapes.swf"))));
    settle();
    recorder->addPause();
    recorder->addPageAction(Code::ACTION_PREV, 0);
    recorder->addEnd();

    const auto file = MouseActionPlayer::loadByteArray(recorder->getData());
    EXPECT_EQ(file->width, 1024);
    EXPECT_EQ(described(*file->actions), described(recorder->actions()));
    const Codes recorded = codes();
    EXPECT_EQ(std::set(recorded.begin(), recorded.end()).size(), 32U) << "every code that the recorder writes";
}

// The lesson's web address stands in front of a clip from the web only: a media server knows its stream by name.
TEST_F(LessonOutput, AClipFromAMediaServerReplaysItsOwnStream) {
    media = std::make_unique<test::TestServer>();
    media->putRecording("film", test::sampleRecording(10));
    MouseActionPlayer::httpServer = media->httpUrl();
    use(Code::ACTION_VIDEO);
    recorder->addVideo("film", media->rtmpUrl(), 320, 240, 4);
    click({100, 100});
    wait(500);
    putAwayTheClipControls();
    EXPECT_TRUE(replaysAlike());
}

// A seek in a lesson sets its clips up before they play, while their files may still be arriving.
TEST_F(LessonOutput, AClipSoughtBeforeItPlaysShowsThePictureThere) {
    const std::vector<std::function<void(lesson::MyVideo&)>> orders{
        [](lesson::MyVideo& clip) { clip.seek(5.2), clip.pause(); },
        [](lesson::MyVideo& clip) { clip.seek(5.2), clip.resume(), clip.pause(); },
        [](lesson::MyVideo& clip) { clip.pause(), clip.seek(5.2); },
    };
    for (size_t order = 0; order < orders.size(); ++order) {
        test::TestServer server;
        const auto clip = page->emplaceChild<lesson::MyVideo>(320, 240, false);
        clip->connect();
        clip->play(server.putWebFile("film.flv", test::sampleRecording(10)));
        orders[order](*clip);
        server.advance(clock, 1500);
        EXPECT_NEAR(clip->time(), 5.2, 0.1) << order;
        EXPECT_TRUE(test::colorsMatch(snapshot().pixel(100, 100), 0x0000FF, 30))
            << order << ": blue from the fourth second";
        clip->dispose();
    }
}

class RandomLesson : public LessonOutput, public testing::WithParamInterface<int> {};

TEST_P(RandomLesson, ReplaysAsItWasTaught) {
    std::mt19937 random(GetParam());
    const auto below = [&](int limit) { return int(random() % limit); };
    const auto anywhere = [&] { return QPointF{below(1100) - 30.5, below(840) - 30.5}; };
    const Codes tools{0, 0, 4, 5, 12, 12, 13, 14, 3, 998};
    const std::vector<Action> rarely{
        [&] { recorder->blackOpened() ? recorder->closeBlackBorad() : recorder->showBlackBorad(); },
        [&] { below(2) ? recorder->openWhiteBoard() : recorder->closeWhiteBoard(); },
        [&] { recorder->cacheContent(); },
        [&] { below(3)   ? recorder->cacheContent()
              : below(2) ? recorder->cleanBoard()
                         : recorder->clearAll(); },
        [&] { recorder->stop(), recorder->start(); },
        [&] { recorder->addText("一段文字"); },
        [&] { MouseAction::LINE_STYLE = below(6), MouseAction::LINE_SIZE = below(9); },
        [&] { MouseAction::LINE_COLOR = below(0xFFFFFF), MouseAction::ALPHA = (2 + below(3)) / 4.0; },
        [&] { holdShift(below(2)); },
    };

    for (int round = 0; round < 4; ++round) {
        for (int step = 0; step < 150; ++step) {
            switch (below(10)) {
                case 0: use(tools[below(std::ssize(tools))]); break;
                case 1: rarely[below(std::ssize(rarely))](); break;
                case 2: release(anywhere()); break;
                case 3:
                case 4: press(anywhere()); break;
                default: glide(anywhere());
            }
        }
        release(anywhere());
        ASSERT_TRUE(replaysAlike()) << "round " << round;
    }
    EXPECT_GT(codes().size(), 30U);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomLesson, testing::Range(1, 7));

}  // namespace

}  // namespace melvix::recorder

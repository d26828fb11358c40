#include <QBuffer>

#include "peers/Ffmpeg.h"
#include "support/ChildProcess.h"
#include "support/HttpServer.h"
#include "support/LessonScript.h"
#include "support/Pictures.h"
#include "support/Test.h"

namespace melvix::test {
namespace {

QImage render(const QString& file, QStringList options) {
    const QString out = scratchPath("board.png");
    ChildProcess program(binPath("melvix-render"), QStringList{"lesson", file, "--out", out} + options,
                         {{"DISPLAY", ""}});
    return program.waitForExit() == 0 ? QImage(out) : QImage();
}

TEST(RenderLesson, PlayingAndSeekingGiveTheSameBoard) {
    const QString file = dataPath("lessons/v1.9.tavo");
    const QImage played = render(file, {"--at", "2"});
    ASSERT_EQ(played.size(), QSize(1024, 768));
    EXPECT_EQ(countPixels(played, 0xFF0000, {300, 0, 1, 768}), 6);
    EXPECT_EQ(render(file, {"--at", "2", "--seek"}), played);
    EXPECT_TRUE(render(dataPath("movies/clip.swf"), {"--at", "2"}).isNull());
}

TEST(RenderLesson, FetchesPicturesFromTheWebRootThatItIsGiven) {
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QBuffer png;
    red.save(&png, "png");
    HttpServer web;
    web.serve("media/data/classFile//a.png", png.data());
    LessonScript script;
    script.add(LessonScript::ACTION_IMG, {100, 100}, "classFile/a.png");
    const QString file = scratchPath("picture.tavo");
    putFile(file, script.bytes());

    for (const QStringList& how : {QStringList{"--at", "1"}, {"--at", "1", "--seek"}}) {
        const QImage board = render(file, how + QStringList{"--web", web.url("media")});
        EXPECT_EQ(countPixels(board, 0xFF0000), 40 * 30) << how.join(' ').toStdString();
    }
    EXPECT_TRUE(render(file, {"--at", "1", "--web", "file:///"}).isNull());
}

TEST(RenderLesson, AGifClearedToTransparentAfterAnOpaqueFirstFrameShowsThePictureUnderIt) {
    // Written by Pillow from pictures with transparency: an opaque first frame, then transparent ones, each cleared
    // away. Shown three times its size over a blue picture of that size, it must let the blue show around its disc.
    const QSize blueSize(240, 180);
    HttpServer web;
    web.serve("media/data/classFile//blue.png", plainPng(0x2040C0, blueSize));
    web.serve("media/data/classFile//clear.gif", fileBytes(dataPath("gif/opaque-then-clear-by-pillow.gif")));
    const QPoint gifAt(300, 200);
    const QPoint blueCentre = gifAt + QPoint(blueSize.width() / 2, blueSize.height() / 2);
    LessonScript blueOnly, both;
    for (LessonScript* script : {&blueOnly, &both})
        script->add(LessonScript::ACTION_IMG, {blueCentre.x(), blueCentre.y()}, "classFile/blue.png");
    both.add(LessonScript::ACTION_IMG, {gifAt.x(), gifAt.y(), 0, 3000, 3000}, "classFile/clear.gif");
    const QString blueFile = scratchPath("blue.tavo"), bothFile = scratchPath("both.tavo");
    putFile(blueFile, blueOnly.bytes());
    putFile(bothFile, both.bytes());

    // The GIF's box is where the blue picture alone shows.
    const QImage blue = render(blueFile, {"--at", "1.25", "--web", web.url("media")});
    ASSERT_FALSE(blue.isNull());
    QRect box;
    for (int y = 0; y < blue.height(); ++y) {
        for (int x = 0; x < blue.width(); ++x)
            if (countPixels(blue, 0x2040C0, {x, y, 1, 1}) == 1) box |= QRect(x, y, 1, 1);
    }
    ASSERT_GT(box.width() * box.height(), blueSize.width() * blueSize.height() / 2);
    for (const char* at : {"1.25", "1.45", "1.65"}) {
        SCOPED_TRACE(at);
        const QImage board = render(bothFile, {"--at", at, "--web", web.url("media")});
        ASSERT_FALSE(board.isNull());
        const int area = box.width() * box.height(), white = countPixels(board, 0xFFFFFF, box);
        const int red = countPixels(board, 0xDC1E1E, box), shownBlue = countPixels(board, 0x2040C0, box);
        EXPECT_LT(white, area / 100) << "of " << area;
        EXPECT_GT(red, area / 10) << "the disc";
        EXPECT_GT(shownBlue, area / 2);
    }
}

TEST(RenderLesson, PlaysAClipFromTheTickThatMadeItAndASeekShowsThePictureThatPlayingShows) {
    // The clip turns from red to green at two seconds of its own, a little after with its encoder's delay. It is made
    // at 0.51 s, so in play it turns near 2.56 s, unless its first load took lesson time; in the second lesson it
    // stands from 1.24 s to 1.86 s, so that its pictures change off the lesson's beat. Those times lie around its turn.
    HttpServer web;
    web.serve("media/a.flv", sampleRecording(4));
    const auto lesson = [](std::optional<std::pair<int, int>> standing) {
        LessonScript script;
        script.at(507).shorts(LessonScript::ACTION_VIDEO, {7, 160, 120}, {100, 100}, "a.flv$vexorin$");
        const auto control = [&](uint32_t command) {
            lesson::MouseAction& record = script.add(LessonScript::ACTION_CTRLVIDEO);
            record.writeShort(7);
            record.writeInt(command);
        };
        control(LessonScript::ACTION_CTRLVIDEO_PLAY);
        if (standing) {
            script.at(standing->first);
            control(LessonScript::ACTION_CTRLVIDEO_PAUSE);
            script.at(standing->second);
            control(LessonScript::ACTION_CTRLVIDEO_PLAY);
        }
        script.at(4000).then({LessonScript::ACTION_END});
        return script.bytes();
    };
    const std::tuple<const char*, QByteArray, std::vector<double>> cases[] = {
        {"playing", lesson({}), {2.545, 2.555, 2.56, 2.565, 2.57, 2.58}},
        {"stood", lesson({{1233, 1857}}), {3.165, 3.175, 3.18, 3.185, 3.19, 3.2}},
    };
    for (const auto& [name, bytes, times] : cases) {
        const QString file = scratchPath(QString(name) + ".tavo");
        putFile(file, bytes);
        int turned = 0;
        for (const double time : times) {
            SCOPED_TRACE(testing::Message() << name << " at " << time);
            const QStringList options{"--at", QString::number(time), "--web", web.url("media")};
            const QImage played = render(file, options);
            if (countPixels(played, 0x00FF00, {100, 100, 160, 120}) == 160 * 120) ++turned;
            const QImage sought = render(file, options + QStringList{"--seek"});
            EXPECT_TRUE(picturesMatch(sought, played, 0.01));
        }
        EXPECT_GT(turned, 0) << name;
        EXPECT_LT(turned, int(times.size())) << name;
    }
}

TEST(RenderLesson, ASeekJustAfterAKeyFrameOfAClipWithReorderedPicturesShowsThePictureThatPlayingShows) {
    // A picture that changes with each of 25 frames a second, and a key frame each second whose picture, with two
    // pictures decoded ahead of those that show before them, shows 80 ms after it is decoded. Made at 0.51 s, the
    // key frames are decoded near 1.51 s and 2.51 s; in the 80 ms after, the pictures before them still show.
    HttpServer web;
    web.serve("media/b.flv",
              ffmpegOutput("-f lavfi -i testsrc2=s=160x120:r=25:d=4 -c:v libx264 -bf 2 -g 25 -pix_fmt yuv420p", "flv"));
    LessonScript script;
    script.at(507).shorts(LessonScript::ACTION_VIDEO, {7, 160, 120}, {100, 100}, "b.flv$vexorin$");
    lesson::MouseAction& play = script.add(LessonScript::ACTION_CTRLVIDEO);
    play.writeShort(7);
    play.writeInt(LessonScript::ACTION_CTRLVIDEO_PLAY);
    script.at(4000).then({LessonScript::ACTION_END});
    const QString file = scratchPath("reordered.tavo");
    putFile(file, script.bytes());
    const QRect clip(100, 100, 160, 120);
    for (const double time : {1.515, 1.535, 1.555, 1.575, 1.595, 2.525, 2.545, 2.565}) {
        SCOPED_TRACE(testing::Message() << "at " << time);
        const QStringList options{"--at", QString::number(time), "--web", web.url("media")};
        const QImage played = render(file, options);
        ASSERT_FALSE(played.isNull());
        EXPECT_TRUE(picturesMatch(render(file, options + QStringList{"--seek"}).copy(clip), played.copy(clip), 0.01));
    }
}

TEST(RenderLesson, PlayFlattensAndMagnifiesAGifAtTheFrameOfTheMomentAsASeekShowsIt) {
    // Red for half a second, then lime, over again each second. Made at 0.51 s and taken at 1.24 s, it is lime then,
    // and red again at 2 s, where the board is looked at.
    HttpServer web;
    web.serve("media/data/classFile//c.gif",
              ffmpegOutput("-f lavfi -i color=red:s=80x60:r=10:d=1,drawbox=c=lime:t=fill:enable='gte(t,0.5)'", "gif"));
    for (const uint32_t taking : {LessonScript::ACTION_CACHE, LessonScript::ACTION_MAGNIFIER}) {
        SCOPED_TRACE(taking);
        LessonScript script;
        script.at(507).add(LessonScript::ACTION_IMG, {100, 100}, "classFile/c.gif");
        script.at(1237).add(taking, {90, 90, 100, 80, 2});
        script.at(4000).then({LessonScript::ACTION_END});
        const QString file = scratchPath("gif.tavo");
        putFile(file, script.bytes());
        const QStringList options{"--at", "2", "--web", web.url("media")};
        const QImage played = render(file, options);
        EXPECT_GT(countPixels(played, 0x00FF00, {}, 8), 4000);
        EXPECT_TRUE(picturesMatch(render(file, options + QStringList{"--seek"}), played, 0.01));
    }
}

}  // namespace
}  // namespace melvix::test

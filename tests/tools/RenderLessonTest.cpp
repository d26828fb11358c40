#include <QBuffer>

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

}  // namespace
}  // namespace melvix::test

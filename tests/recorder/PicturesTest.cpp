/*
 * Puts pictures, animations and video clips on the recorder's page and compares what shows there
 * with what is written into the records. Files come through a fake file dialog or from a path
 * below the root, and settle() lets the loading finish before results are read. A picture's
 * mousePath holds x, y, the angle in degrees and two scales in thousandths, and the tests follow
 * it through drags, pinches and turns. Tests that need the desktop editor turn isTouch off before
 * they add the picture.
 */
#include "RecorderTest.h"
#include "recorder/pictures/Image.h"
#include "support/FakeDesktop.h"
#include "support/MovieBytes.h"

namespace melvix::recorder {
namespace {

class Pictures : public RecorderTest {
public:
    // Takes the child just below the topmost one, so the page must hold at least two children.
    Ref<ImgEditor> editor() const { return as<ImgEditor>(page->getChildAt(page->numChildren() - 2)); }

    /// One frame of one pixel, on a screen of the given size.
    static QByteArray gif(uint16_t width, uint16_t height) {
        // The header claims the given size while the frame stays one pixel, so a file of 35 bytes
        // can announce 30,000 by 30,000. That tests the size limit without a huge file.
        ByteBuffer file;
        file.writeBytes("GIF89a").writeLittleEndian(width).writeLittleEndian(height);
        return file.writeBytes(QByteArray::fromHex("800000ff0000000000 2c000000000100010000 0202440100 3b")).bytes();
    }

    test::FakeDesktop desktop;
};

TEST_F(Pictures, AChosenFileIsStampedWhenAskedForAndNamedFromTheRoot) {
    recorder->addImage();
    EXPECT_FALSE(desktop.hasOpenDialog()) << "not in the picture mode";
    use(Code::ACTION_IMG);
    recorder->addImage();
    desktop.decline();
    settle();
    EXPECT_EQ(tool(), Code::ACTION_GUN);

    use(Code::ACTION_IMG);
    moveTo({300, 200});
    // Read before the dialog opens, in whole milliseconds. The record must carry this time and not
    // the time of the choice two seconds later.
    const int32_t asked = int32_t(recorder->timer()->time() * 1000);
    recorder->addImage("data/lib");
    EXPECT_EQ(desktop.dialogs.back().folder, test::scratchPath("root/data/lib"));
    clock.advance(2000);
    recorder->addPause();
    desktop.choose(install("data/lib/a.png", png(100, 60)));
    settle();
    settle();

    // The picture's record is appended after the choice, so it follows the pause although its own
    // time is earlier.
    EXPECT_EQ(codes(), (Codes{Code::ACTION_PAUSE, Code::ACTION_IMG}));
    EXPECT_EQ(last().content, "data/lib/a.png");
    EXPECT_EQ(last().timeList, Values{asked});
    EXPECT_EQ(last().mousePath, (Values{300, 200, 0, 1000, 1000}));
    // The picture is centred on the pointer: 300 - 50 = 250 and 200 - 30 = 170.
    EXPECT_EQ(page->getChildByName("1")->getBounds(nullptr), QRectF(250, 170, 100, 60));
    EXPECT_EQ(tool(), Code::ACTION_MOVE);
}

TEST_F(Pictures, WhatCannotBeShownGivesAMessageAndNoRecord) {
    // A sound picture outside the root. Its place is the one reason to refuse it, whether it is
    // reached by "..", by mixed slashes or by its full path.
    test::putFile(test::scratchPath("secret.png"), png(10, 10));
    // The first 60 bytes still hold the PNG header with the size, so the failure shows up in the
    // pixel data.
    install("cut.png", png(400, 400).left(60));
    install("text.png", "no picture");
    use(Code::ACTION_IMG);
    for (const QString& path : QStringList{"missing.png", "cut.png", "text.png", "../secret.png", "a/..\\../secret.png",
                                           test::scratchPath("secret.png")}) {
        recorder->addImgFile(path);
        settle();
        // Emptying the list here makes each path answer for exactly one message of its own.
        EXPECT_EQ(std::exchange(messages, {}), QStringList{"无法打开图片文件"}) << path.toStdString();
    }

    addPicture(gif(30'000, 30'000), {});
    recorder->isTouch = false;
    addPicture(gif(30'000, 30'000), {});
    // Just 30,010 pixels in total, yet refused: the length of a side counts too, not the area
    // alone.
    addPicture(png(3001, 10), {});
    EXPECT_EQ(messages, QStringList(3, "图片尺寸过大，无法处理"));
    EXPECT_THAT(codes(), testing::IsEmpty());
    EXPECT_EQ(page->numChildren(), 0);
}

TEST_F(Pictures, DesktopPicturesRecordTheScaleAtWhichTheyShow) {
    recorder->isTouch = false;
    // Large pictures shrink to fit 800 by 600 with their proportions kept: 1600 by 600 is halved
    // to 800 by 300 and recorded as 500. The tiny one is doubled from 25 to 50 and recorded as
    // 2000.
    for (const auto& [file, shown, scale] : {std::tuple(png(1600, 600), QSizeF(800, 300), 500),
                                             {png(1000, 1000), {600, 600}, 600},
                                             {png(25, 25), {50, 50}, 2000},
                                             {gif(1600, 1200), {800, 600}, 500}}) {
        addPicture(file, {500, 400});
        ASSERT_TRUE(editor());
        EXPECT_EQ(editor()->boundsInParent().size(), shown);
        EXPECT_EQ(last().mousePath, (Values{500, 400, 0, scale, scale}));
    }

    // A file keeps no larger scale than this.
    addPicture(png(10, 10), {500, 400});
    // The corner is pulled 400 from the centre, which asks for a width of 800 and so a scale of
    // 80. It stops at 32.767, which gives 10 * 32.767 = 327.67.
    drag({525, 425}, {900, 800});
    EXPECT_NEAR(editor()->boundsInParent().width(), 327.67, 1e-6);
    EXPECT_EQ(last().pathValue(3), 32'767);
}

TEST_F(Pictures, AnEditorWritesEachTransformUntilAReleaseElsewhere) {
    recorder->isTouch = false;
    addPicture(png(200, 100), {400, 300});
    const auto picture = editor();
    // The pointer asks for x = 0, but the picture is 200 wide and stops at 100, with its left edge
    // on the border.
    drag({400, 300}, {0, 320});
    EXPECT_EQ(last().mousePath, (Values{100, 320, 0, 1000, 1000}));
    use(Code::ACTION_DRAW);
    // The corner moves from (100, 50) to (150, 100) off the centre, hence the scales 1.5 and 2.
    drag({200, 370}, {250, 420});
    // The turning handle now stands 20 above the top edge, at 320 - 100 - 20 = 200. Dragging it
    // level with the centre on the right makes 90 degrees.
    drag({100, 200}, {300, 320});
    EXPECT_EQ(codes(), Codes{Code::ACTION_IMG}) << "the handles draw nothing";
    EXPECT_EQ(last().mousePath, (Values{100, 320, 90, 1500, 2000}));

    use(Code::ACTION_NONE);
    EXPECT_TRUE(picture->tool().visible());
    // A click away from the picture puts the tool away, and after that a drag across the picture
    // must leave it in place.
    click({900, 700});
    EXPECT_FALSE(picture->tool().visible());
    drag({100, 320}, {500, 320});
    EXPECT_EQ(picture->x(), 100);

    addPicture(png(200, 100), {600, 300});
    const auto removed = editor();
    removed->removeFromParent();
    EXPECT_FALSE(removed->tool().target());
    EXPECT_FALSE(removed->tool().visible());
}

TEST_F(Pictures, TouchPicturesPanPinchAndTurnInTheMoveModeOnly) {
    addPicture(png(200, 100), {400, 300});
    // The line between the fingers grows from 100 to 200 and turns from level to upright, which
    // gives scale 2 and 90 degrees. Its middle goes from (400, 300) to (420, 330), and the
    // position is checked to within 6 pixels.
    pinch({350, 300, 450, 300}, {420, 230, 420, 430});
    EXPECT_THAT(last().mousePath,
                testing::ElementsAre(testing::AllOf(testing::Gt(414), testing::Lt(426)),
                                     testing::AllOf(testing::Gt(324), testing::Lt(336)), 90, 2000, 2000));

    const Values before = last().mousePath;
    use(Code::ACTION_NONE);
    drag({420, 330}, {600, 400});
    EXPECT_EQ(last().mousePath, before);

    use(Code::ACTION_MOVE);
    // Fingers one pixel apart spread to 100, which would multiply the scale of 2 by 100. Both the
    // record and the shown scale stop at the limit.
    pinch({420, 330, 421, 330}, {420, 330, 520, 330});
    EXPECT_EQ(last().pathPoint(3), QPoint(32'767, 32'767));
    EXPECT_DOUBLE_EQ(page->getChildAt(0)->scaleX(), 32.767);
}

TEST_F(Pictures, AHolderForTheMouseIsDraggedUntilClosed) {
    const auto record = make<MouseAction>();
    // The sixth value, 77, stands for data behind the five that a move rewrites, and it must
    // survive.
    record->mousePath = {0, 0, 0, 1, 0, 77};
    const auto image = make<Image>(false);
    image->setDisplayer(make<Bitmap>(make<BitmapData>(80, 80, 0xFF000000)));
    image->setPosition(100, 100);
    image->setRotation(-45.9);
    image->setScale(1.2345, 1.2345);
    image->setAction(record);
    // A second action must not take the place of the first: the result is still expected in
    // `record`.
    image->setAction(make<MouseAction>());
    page->addChild(image);

    use(Code::ACTION_MOVE);
    drag({110, 100}, {210, 150});
    image->moveClose();
    drag({210, 150}, {400, 400});
    // The drag adds (100, 50) to the position. Fractions are cut off toward zero, so -45.9 becomes
    // -45 and 1234.5 becomes 1234.
    EXPECT_EQ(record->mousePath, (Values{200, 150, -45, 1234, 1234, 77}));
}

TEST_F(Pictures, AnAnimationShowsAtItsOwnSizeAndItsRecordFollowsItsMoves) {
    // One size is wider than the 800 a picture may take and one is below 50, so scaling to fit
    // would show in either case.
    for (const QSize size : {QSize(920, 600), QSize(20, 20)}) {
        use(Code::ACTION_CARTOON);
        recorder->addSWF();
        EXPECT_EQ(desktop.dialogs.back().filters.at(0).patterns, "*.swf");
        desktop.choose(install("data/a.swf", test::MovieBytes()
                                                 .box(1, 0xFF0000, QRectF(QPointF(), size))
                                                 .place(1, {.character = 1})
                                                 .showFrame()
                                                 .file(size)));
        settle();
        settle();
        EXPECT_EQ(last().content, "/data/a.swf");
        EXPECT_EQ(last().mousePath, (Values{100, 100, 0, 1}));
        EXPECT_EQ(editor()->boundsInParent(), QRectF(QPointF(100, 100), size));
    }
    use(Code::ACTION_NONE);
    drag({110, 110}, {210, 160});
    EXPECT_EQ(editor()->boundsInParent(), QRectF(200, 150, 20, 20));
    EXPECT_EQ(last().mousePath, (Values{200, 150, 0, 1}));
}

TEST_F(Pictures, AVideoIsRecordedWhenPlacedAndThenWithEachChange) {
    EXPECT_FALSE(recorder->addVideo("lesson1"));
    use(Code::ACTION_VIDEO);
    const auto clip = recorder->addWebVideo("lesson1", {}, 320, 240, 7);
    // No clip has the number 8, and no record may come of it.
    recorder->addMyVideoCtrl(8, Code::ACTION_CTRLVIDEO_PLAY);
    EXPECT_EQ(tool(), Code::ACTION_CANCLE);
    recorder->addMyVideo(clip, true);
    click({5, 5});
    EXPECT_THAT(codes(), testing::IsEmpty());
    click({200, 150});
    EXPECT_EQ(last().content, "lesson1$vexorin$");
    // Four hex digits per number: clip 7, then 320 (0140) by 240 (00f0).
    EXPECT_EQ(lastPayload(), "0007014000f00001");
    EXPECT_EQ(last().mousePath, (Values{200, 150}));

    draw(Code::ACTION_DRAW, {{300, 200}, {350, 220}});
    EXPECT_EQ(codes(), Codes{Code::ACTION_VIDEO}) << "dragging the clip draws nothing";

    // Each payload starts with the clip's number, followed by a 32-bit code for the change. Only a
    // move and a scale add a path; (250, 170) is the first place (200, 150) plus the drag of (50,
    // 20) above.
    for (const auto& [change, payload, path] : {std::tuple("pause", "000700000067", Values()),
                                                {"play", "000700000068", {}},
                                                {"replay", "000700000000", {}},
                                                {"seek", "00070000006900000000", {}},
                                                {"move", "00070000006a", {250, 170}},
                                                {"scale", "00070000006b", {250, 170, 320, 240}}}) {
        clip->Evts = change;
        clip->dispatch(Event::CHANGE);
        EXPECT_EQ(lastPayload(), payload);
        EXPECT_EQ(last().mousePath, path);
    }
    recorder->addMyVideoCtrl(7, Code::ACTION_CTRLVIDEO_SEEK, "1.5");
    // The seek time follows the code as a 32-bit float: 3fc00000 is 1.5.
    EXPECT_EQ(lastPayload(), "0007000000693fc00000");

    recorder->clearAll();
    EXPECT_FALSE(clip->video()) << "it is shut down";
}

}  // namespace

}  // namespace melvix::recorder

/*
 * Checks how a character is written stroke by stroke in virtual time. `twoStrokes` makes its data,
 * the `Writing` fixture notes each sound and completion with its time since construction, and
 * `written` reads the progress off the pixels. With this data a rectangle appears every 200 ms,
 * and one such step lies between the strokes.
 */
#include "lesson/hanzi/FontDrawer.h"
#include "platform/core/Clock.h"
#include "support/StageTest.h"

namespace melvix::lesson {
namespace {

using testing::ElementsAre;

/// Two bars, 120 and 80 long, revealed in three and in two rectangles. The ids are wrong on purpose.
QString twoStrokes(const QString& order = "<v>1</v><v>2</v>") {
    QString outlines, reveals;
    for (const auto& [top, pieces] : {std::pair(100, 3), {200, 2}}) {
        outlines += "<v id='9'><l>";
        for (const QPoint p : {QPoint(0, 0), {40 * pieces, 0}, {40 * pieces, 20}, {0, 20}}) {
            outlines += QString("<p><x>%1</x><y>%2</y></p>").arg(100 + p.x()).arg(top + p.y());
        }
        outlines += "</l></v>";
        reveals += "<rc id='0'>";
        // Each reveal is 40 wide and runs from y 0 to 400, far beyond the bar, which is 20 high:
        // only the outline confines the ink.
        for (int left = 100; left < 100 + 40 * pieces; left += 40) {
            reveals += QString("<v><l>%1</l><t>0</t><r>%2</r><b>400</b></v>").arg(left).arg(left + 40);
        }
        reveals += "</rc>";
    }
    return "<z>" + outlines + "<b><lk>" + order + "</lk><bh><v>5</v><v>6</v></bh>" + reveals + "</b></z>";
}

struct Writing : test::StageTest {
    Writing() {
        const auto note = [this, start = Clock::now()](const QString& what) {
            heard << what + "@" + QString::number(Clock::now() - start);
        };
        drawer->on(FontDrawer::SOUND_EVENT, &owner, [this, note] { note(QString::number(drawer->soundType)); });
        drawer->on(Event::COMPLETE, &owner, [note] { note("done"); });
    }

    /// How many of the five rectangles show.
    int written() {
        // Rows 110 and 210 run through the middle of the bars, and a revealed rectangle adds 40
        // black pixels to its row.
        return (test::countPixels(snapshot(), 0, {0, 110, 400, 1}) +
                test::countPixels(snapshot(), 0, {0, 210, 400, 1})) /
               40;
    }

    Ref<FontDrawer> drawer = stage->emplaceChild<FontDrawer>();
    QStringList heard;
};

TEST_F(Writing, WritesTheWholeCharacterWithinItsOutline) {
    ASSERT_TRUE(drawer->initData(twoStrokes()));
    drawer->autoWrite();
    std::vector<int> progress;
    for (int tick = 0; tick < 9; ++tick) {
        clock.advance(200);
        progress.push_back(written());
        // Called while writing, it changes nothing: the times below are those of one run.
        if (tick == 1) drawer->autoWrite();
    }
    EXPECT_THAT(progress, ElementsAre(1, 2, 3, 3, 4, 5, 5, 5, 5));
    EXPECT_THAT(heard, ElementsAre("5@200", "6@1000", "done@1600"));
    EXPECT_EQ(pixel(130, 160), 0xFFFFFFU);
}

TEST_F(Writing, StepsThroughTheStrokesAndStartsOver) {
    ASSERT_TRUE(drawer->initData(twoStrokes()));
    for (const int expected : {3, 5, 3}) {
        // The third call finds the character complete: it reports the end at 4200, then starts
        // over with the first stroke at 4400.
        drawer->writeStep();
        clock.advance(2000);
        EXPECT_EQ(written(), expected);
        EXPECT_FALSE(drawer->running());
    }
    EXPECT_THAT(heard, ElementsAre("5@200", "6@2200", "done@4200", "5@4400"));
}

TEST_F(Writing, CatchesUpAlsoBeforeItsDataAndNoFurtherThanTheLastStroke) {
    // Asked for before there is data, the stroke is remembered, and the request survives the
    // failed load.
    drawer->writeStep(false, 1);
    EXPECT_FALSE(drawer->initData(QString("<cut")));
    ASSERT_TRUE(drawer->initData(twoStrokes()));
    EXPECT_TRUE(written() == 3 && drawer->running());
    drawer->writeStep(true, UINT32_MAX);
    EXPECT_TRUE(written() == 5 && drawer->playStep() == 2);
    drawer->removeFromParent();
    EXPECT_FALSE(drawer->running());
}

TEST_F(Writing, StopsAtAStrokeThatIsNotDescribed) {
    ASSERT_TRUE(drawer->initData(twoStrokes("<v>2</v><v>3</v><v>1</v>")));
    // The order names strokes 2, 3 and 1: the second bar is written, 3 is not there, and 1 is
    // never reached.
    drawer->writeStep(false, 3);
    clock.advance(2000);
    EXPECT_TRUE(written() == 2 && !drawer->running());
}

TEST_F(Writing, AListenerMayDropTheAnimator) {
    ASSERT_TRUE(drawer->initData(twoStrokes()));
    // The fixture's listener was added first, so it reads `drawer` before this one empties it.
    drawer->on(FontDrawer::SOUND_EVENT, &owner, [this] { std::exchange(drawer, nullptr)->removeFromParent(); });
    drawer->autoWrite();
    clock.advance(2000);
    EXPECT_THAT(heard, ElementsAre("5@200"));
}

}  // namespace
}  // namespace melvix::lesson

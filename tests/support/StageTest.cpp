/*
 * Turns user gestures into the pointer, key and text events of the stage's input, and steps the
 * test clock between them where time has to pass.
 */
#include "support/StageTest.h"

#include "platform/display/input/TextInput.h"

namespace melvix::test {

void StageTest::press(QPointF point) {
    // A press elsewhere is preceded by a move, as with a real pointer; a repeated press in place
    // sends none.
    if (stage->input().pointerPosition() != point) moveTo(point);
    stage->input().pointerDown(point);
}

void StageTest::click(QPointF point) {
    press(point);
    release(point);
}

void StageTest::drag(QPointF from, QPointF to, int steps) {
    press(from);
    for (int step = 1; step <= steps; ++step) {
        clock.advanceFrames();
        // Each point is worked out from the start, so the last one is exactly the target: 0 to 100
        // in 4 steps gives 25, 50, 75 and 100.
        moveTo(from + (to - from) * step / steps);
    }
    release(to);
}

void StageTest::pressKey(int keyCode, Modifiers modifiers) {
    const int charCode = keyCode >= 'A' && keyCode <= 'Z' ? QChar(keyCode).toLower().unicode() : 0;
    stage->input().setModifiers(modifiers);
    stage->input().keyDown(keyCode, charCode);
    stage->input().keyUp(keyCode, charCode);
    // Cleared so that they don't carry over to the next key.
    stage->input().setModifiers({});
}

void StageTest::type(const QString& text) {
    for (const QChar character : text) {
        // 'a' gives key code 65, while a space or an accented letter gives 0 and is carried by the
        // character alone.
        const int keyCode =
            character.isLetterOrNumber() && character.unicode() < 128 ? character.toUpper().unicode() : 0;
        stage->input().keyDown(keyCode, character.unicode(), character);
        stage->input().keyUp(keyCode, character.unicode());
    }
}

void StageTest::typeComposed(const QString& spelling, const QString& text) {
    TextInput* input = stage->input().textInput();
    // A failed assertion returns from this helper only; the calling test goes on.
    ASSERT_NE(input, nullptr) << "no text field has the focus";
    input->compose(spelling);
    input->commit(text);
}

void StageTest::settle(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        ASSERT_TRUE(clock.settle()) << "a load never ended";
        clock.advanceFrames();
    }
}

}  // namespace melvix::test

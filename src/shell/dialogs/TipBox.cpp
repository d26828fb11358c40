/*
 * Lays out a title and a text on a half-transparent ground and moves them with the pointer.
 * setTipMsg() measures the text first and then draws the ground to fit it. The frame listener runs
 * only between being added to the stage and being removed, which is why followPointer() can use
 * stage() unchecked.
 */
#include "shell/dialogs/TipBox.h"

#include "platform/display/Stage.h"

namespace melvix::shell {
namespace {

constexpr double POINTER_GAP = 10;

// Flips to the other side of the pointer when the tip would not fit: pointer 700, size 200 and
// room 800 give 700 - 10 - 200 = 490.
double beside(double pointer, double size, double room) {
    return pointer + size > room ? pointer - POINTER_GAP - size : pointer + POINTER_GAP;
}

}  // namespace

TipBox::TipBox() : _bg(emplaceChild<Shape>()), _t(emplaceChild<panelkit_old::VxText>("", 0xFFFFFF, -1, 0)) {
    setMouseEnabled(false);
    setMouseChildren(false);
    _t->setMultiline(true);
    on(Event::ADDED_TO_STAGE, this, [this] { on(Event::ENTER_FRAME, this, &TipBox::followPointer); });
    on(Event::REMOVED_FROM_STAGE, this, [this] { off(Event::ENTER_FRAME, this); });
}

void TipBox::setTipMsg(const QString& title, const QString& text, uint32_t width) {
    // The widget measures at the width that it has, so it gets the new one first.
    _t->setWidth(width);
    _t->setMaxWidth(width);
    _t->setHtmlText(title + "<br><br>" + text);
    _t->autoGrow();

    // One and a half average lines down is the middle of the blank line under a one-line title: 5
    // lines of 100 in all give 30.
    const int rule = int(1.5 * _t->textHeight() / _t->textField()->numLines());
    Graphics& ground = _bg->graphics();
    ground.clear().beginFill(0, 0.5).drawRect(0, 0, _t->width(), _t->height()).endFill();
    ground.lineStyle(1, 0).moveTo(0, rule).lineTo(_t->width(), rule);
    ground.lineStyle(1, 0xFFFFFF).moveTo(0, rule + 1).lineTo(_t->width(), rule + 1);
}

void TipBox::followPointer() {
    setPosition(beside(stage()->mouseX(), width(), stage()->stageWidth()),
                beside(stage()->mouseY(), height(), stage()->stageHeight()));
}

}  // namespace melvix::shell

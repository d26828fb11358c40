/*
 * Stacks items in a masked window and scrolls them by moving `_content`, whose y is 0 at the top
 * and negative further down. `push` only collects items; `refresh` places them. A press registers
 * move and release listeners under `_press`, and the release either settles the content after a
 * drag or chooses the item that was clicked. Wheel, press and `repos` stop a running slide before
 * they take over the position.
 */
#include "shell/older/ScrollList.h"

#include "platform/core/Numbers.h"
#include "platform/display/Animated.h"
#include "platform/display/Stage.h"

namespace melvix::shell::stuff {
namespace {

// Pointer steps up to this size still count as holding still, so a slightly shaky click is not
// taken for a drag.
constexpr int CLICK_TOLERANCE = 2;
constexpr double FLING_FACTOR = 20;
constexpr double SETTLE_SECONDS = 0.2;
constexpr double FLING_SECONDS = 0.3;
/// What a line of the wheel scrolls: a notch is three.
constexpr double WHEEL_LINE = 20;

}  // namespace

ScrollList::ScrollList() : _content(emplaceChild<Sprite>()), _window(emplaceChild<Shape>()) {
    _content->setMask(_window);
    setShowRect({0, 0, 100, 200});
    _content->on(MouseEvent::MOUSE_DOWN, this, &ScrollList::press);
    _content->on(MouseEvent::MOUSE_WHEEL, this, &ScrollList::wheel);
    // The release listeners sit on the stage and would otherwise outlast the list's time there.
    on(Event::REMOVED_FROM_STAGE, this, [this] { _press.cancelCallbacks(); });
}

void ScrollList::setShowRect(const QRectF& window) {
    _showRect = window;
    _window->graphics()
        .clear()
        .beginFill(0, 0)
        .drawRect(window.x(), window.y(), window.width(), window.height())
        .endFill();
}

void ScrollList::push(const Ref<DisplayObject>& item) {
    if (item) _items.append(item);
}

void ScrollList::refresh() {
    clearScreen();
    repos();
    QSizeF size(0, 0);
    double y = 0;
    // A length of -1 makes `mid` return all items.
    for (const auto& item : _items.mid(0, maxPerNum < 1 ? -1 : maxPerNum)) {
        _content->addChild(item)->setY(y);
        // Items are measured by what they report, since their layouts may still be loading.
        size = {std::max(size.width(), item->width()), y + item->height()};
        y += item->height() + padding;
    }
    // The transparent fill lets presses in the gaps between items reach the content, and it spans
    // the laid-out height. Three items of 40 with a padding of 10 lie at 0, 50 and 100 and give
    // 140, with no padding after the last.
    _content->graphics().clear().beginFill(0, 0).drawRect(0, 0, size.width(), size.height()).endFill();
}

// `_target` is kept, so the last choice can still be read after the list is emptied.
void ScrollList::clear() {
    clearScreen();
    _items.clear();
}

void ScrollList::repos() {
    // A slide still running would overwrite the position set next.
    Tween::stop(_content.get());
    _content->setPosition(0, 0);
}

void ScrollList::press(MouseEvent& event) {
    if (!stage()) return;
    Tween::stop(_content.get());
    _pressed = event.target();
    _stillClick = true;
    _gripY = _content->mouseY();
    _lastStep = 0;

    _press.cancelCallbacks();
    _content->on(MouseEvent::MOUSE_MOVE, &_press, [this] { follow(); });
    // Listening on the stage catches a release outside the list. Both phases are used because an
    // object under the pointer may keep the event to itself.
    for (const bool capture : {true, false}) {
        stage()->on(MouseEvent::MOUSE_UP, &_press, [this](MouseEvent& up) { release(up); }, {.capture = capture});
    }
}

// The pointer is measured in the content's own coordinates, so each move of the content brings it
// back to `_gripY`, and `_lastStep` is the distance since the last applied move. Steps within the
// tolerance add up until they exceed it. If the content is too short, say 40 in a window of 165,
// `highest` is 75 and above `backSize`; every y then meets one of the two tests, so `clamp` never
// gets reversed bounds.
void ScrollList::follow() {
    const double highest = _showRect.height() - backSize - _content->height();
    _lastStep = toInt32(_content->mouseY() - _gripY);
    if (std::abs(_lastStep) <= CLICK_TOLERANCE || _content->y() >= backSize || _content->y() <= highest) return;
    _content->setY(std::clamp<double>(_content->y() + _lastStep, highest, backSize));
    _stillClick = false;
}

void ScrollList::release(MouseEvent& event) {
    // Drops both release listeners at once, so that one release is not handled in both phases.
    _press.cancelCallbacks();
    if (!_stillClick) return settle();
    if (event.target() == _pressed) choose(_pressed);
}

// Matches the items themselves, not their children, so an item must be the target of its own
// clicks. A press on a gap finds nothing. The pointer is compared, not dereferenced.
void ScrollList::choose(const EventDispatcher* clicked) {
    const auto item = std::ranges::find_if(_items, [&](const auto& each) { return each.get() == clicked; });
    if (item == _items.end()) return;
    _target = *item;
    dispatch(CHOOSE);
}

void ScrollList::wheel(MouseEvent& event) {
    Tween::stop(_content.get());
    // The wheel has no rubber band. Content shorter than the window has its end at 0 and stays at
    // the top.
    const double end = std::min(0.0, _showRect.height() - _content->height());
    _content->setY(std::clamp(_content->y() + event.delta * WHEEL_LINE, end, 0.0));
}

void ScrollList::settle() {
    const double end = std::min(0.0, _showRect.height() - _content->height());
    const bool flung = _content->y() < 0 && _content->y() > end;
    // A fling runs on from the last step: with a window of 165, content of 490, y at -100 and a
    // step of -6, the goal is -220, within -325 to 0. Content pulled past an end just returns to
    // it.
    const double goal = std::clamp(_content->y() + (flung ? FLING_FACTOR * _lastStep : 0), end, 0.0);
    Tween::start(_content.get(), flung ? FLING_SECONDS : SETTLE_SECONDS)
        .to(animated::y, goal)
        .eased(flung ? ease::cubicOut : ease::quadOut);
}

void ScrollList::dispose() {
    clear();
    _press.cancelCallbacks();
    cancelCallbacks();
    removeMe();
}

}  // namespace melvix::shell::stuff

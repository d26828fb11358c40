/*
 * Moves pictures through three slots: the current one in the middle and its neighbours one width
 * to either side, wrapping round at the ends. A tick or a press sets the slots up with
 * placeNeighbours(), and slide() then moves all three and changes the index. _temp is the picture
 * that is to stay: the clean-up after a slide and the next set-up both go by it.
 */
#include "shell/main/ScrollImages.h"

#include "panelkit_core/Widget.h"
#include "platform/display/Animated.h"
#include "platform/display/Stage.h"

namespace melvix::shell {
namespace {

constexpr double TICK_MS = 2500;
constexpr int TICKS_PER_PICTURE = 2;
/// For a slide across the full width.
constexpr double SLIDE_SECONDS = 0.6;
/// A drag of this share of the width turns the picture.
constexpr double TURNING_SHARE = 0.2;
constexpr double DOT_RADIUS = 5;
constexpr double DOT_PITCH = 15;
constexpr double DOTS_AT_SHARE = 0.78;

}  // namespace

ScrollImages::ScrollImages(int width, int height, bool autoPlay)
    : _size(width, height), _autoPlay(autoPlay), _timer(TICK_MS) {
    const auto window = emplaceChild<Shape>();
    window->graphics().beginFill(0).drawRect(0, 0, width, height).endFill();
    setMask(window);
    on(MouseEvent::MOUSE_DOWN, this, &ScrollImages::press);
    _timer.on(Timer::TIMER, this, &ScrollImages::tick);
    if (autoPlay) _timer.start();
}

void ScrollImages::addItem(const QString& url, const QString& targetUrl) {
    const auto size = _size.toSize();
    _items.emplace_back(make<ScrollImageItem>(size.width(), size.height(), ScrollImageItem::STRETCH))
        ->load(url, targetUrl);
}

void ScrollImages::showItem(int index) {
    if (index >= 0 && index < std::ssize(_items)) {
        _index = index;
        _item1 = _temp = addChild(_items[index]);
        Tween::stop(_temp.get());
        _temp->setX(0);
    }
    drawDots();
    if (_autoPlay) _timer.start();
}

bool ScrollImages::placeNeighbours() {
    const int count = int(_items.size());
    // Three slots need three different pictures: with two, the previous and the next would be one
    // object, which cannot stand on both sides.
    if (!_temp || count < std::ssize(placed())) return false;

    for (const Ref<ScrollImageItem>* item : placed()) {
        if (!*item) continue;
        Tween::stop(item->get());
        if (*item != _temp) removeChild(*item);
    }
    _item1 = _temp;
    _item0 = _items[(_index + count - 1) % count];
    _item2 = _items[(_index + 1) % count];
    // Measured from the current picture's own x and not from 0, so a slide caught halfway goes on
    // from there without a jump.
    addChild(_item0)->setX(_item1->x() - _size.width());
    addChild(_item2)->setX(_item1->x() + _size.width());
    addChild(_dots);
    return true;
}

void ScrollImages::slide(Turn turn) {
    const double width = _size.width(), moved = std::abs(_item1->x());
    // The time shrinks with the way left: at width 400 and x = -100, NEXT has 300 to go and gets
    // 0.45 s, BACK has 100 and gets 0.15 s.
    const double seconds = SLIDE_SECONDS * (turn == BACK ? moved : width - moved) / width;
    // The count is added so that the sum cannot be negative: from picture 0 of 5, PREVIOUS gives
    // (0 + 5 - 1) % 5 = 4.
    _index = (_index + int(_items.size()) + turn) % int(_items.size());
    _temp = placed(turn);
    for (const Turn place : {PREVIOUS, BACK, NEXT}) {
        // The outgoing picture leaves at half the speed, beneath the incoming one.
        const bool outgoing = place == BACK && turn != BACK;
        slideTo(placed(place), (place - turn) * width, outgoing ? 2 * seconds : seconds);
    }
    drawDots();
}

void ScrollImages::slideTo(const Ref<ScrollImageItem>& item, double x, double seconds) {
    Tween::start(item.get(), seconds).to(animated::x, x).onComplete(this, [this, item = item.get()] {
        if (item != _temp.get()) item->removeMe();
    });
}

void ScrollImages::drawDots() {
    Graphics& dots = _dots->graphics().clear();
    for (int item = 0; item < std::ssize(_items); ++item) {
        dots.beginFill(item == _index ? 0x268BF6 : 0xBED7EF).drawCircle(DOT_PITCH * item, 0, DOT_RADIUS).endFill();
    }
    // The first dot is centred on x = 0 and so reaches one radius to the left, which is added
    // back: five dots are 70 wide, and at width 400 they start at 170.
    _dots->setPosition(panelkit_core::halved(_size.width() - _dots->width() + 2 * DOT_RADIUS),
                       DOTS_AT_SHARE * _size.height());
    addChild(_dots);
}

void ScrollImages::tick() {
    if (++_ticks < TICKS_PER_PICTURE) return;
    _ticks = 0;
    if (placeNeighbours()) slide(NEXT);
}

void ScrollImages::press(MouseEvent& event) {
    if (!stage() || !placeNeighbours()) return;
    _timer.stop();
    _ticks = 0;
    _lastPointerX = event.stageX;
    _dragging.cancelCallbacks();
    stage()->on(MouseEvent::MOUSE_MOVE, &_dragging, [this](MouseEvent& move) { follow(move); });
    stage()->on(MouseEvent::MOUSE_UP, &_dragging, [this] { release(); });
    on(Event::REMOVED_FROM_STAGE, &_dragging, [this] { release(); });
}

void ScrollImages::follow(MouseEvent& event) {
    const double step = event.stageX - std::exchange(_lastPointerX, event.stageX);
    for (const Ref<ScrollImageItem>* item : placed()) (*item)->setX((*item)->x() + step);
}

void ScrollImages::release() {
    _dragging.cancelCallbacks();
    if (_autoPlay) _timer.start();
    const double x = _item1->x();
    // At width 400, a drag of less than 80 springs back.
    if (std::abs(x) < TURNING_SHARE * _size.width()) return slide(BACK);
    slide(x > 0 ? PREVIOUS : NEXT);
}

void ScrollImages::unsetup() {
    _timer.stop();
    // Has to come before removeMe(): leaving the stage during a drag would otherwise call
    // release(), which may restart the timer and slides with no items left to divide by.
    _dragging.cancelCallbacks();
    cancelCallbacks();
    for (const auto& item : std::exchange(_items, {})) {
        Tween::stop(item.get());
        item->unsetup();
    }
    removeMe();
}

}  // namespace melvix::shell

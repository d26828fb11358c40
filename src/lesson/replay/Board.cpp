/*
 * Stacks the boards over the page and decides where a drawing lands. Opening a board puts its
 * picture and then its layer into the container, and closing takes both out, so whether the
 * picture has a parent tells `surface` if the board shows. Turning a whiteboard page swaps the
 * children of one lasting layer through the stash.
 */
#include "lesson/replay/Board.h"

namespace melvix::lesson {
namespace {

constexpr int WHITEBOARD_MARGIN = 100;
constexpr QPointF WHITEBOARD_LAYER(125, 25);

}  // namespace

void Board::Pane::take(Ref<Container> board) {
    picture = std::move(board);
    layer->setCacheSettledChildren(true);
    picture->addChild(layer);
}

// The layer goes in second, to lie above the picture, and beside it rather than inside, so
// stretching the picture leaves the drawings unscaled.
void Board::Pane::show(Container& page) const {
    page.addChild(picture);
    page.addChild(layer);
}

void Board::Pane::hide(Container& page) const {
    page.removeChild(layer);
    page.removeChild(picture);
}

void Board::Pane::moveTo(QPointF position) const {
    if (picture) picture->setPosition(position);
    layer->setPosition(position);
}

void Board::Pane::stretch(QSize size) const {
    if (!picture) return;
    // A stage 150 wide leaves the whiteboard 150 - 200 = -50, which becomes 0 here.
    picture->setWidth(std::clamp(size.width(), 0, limits::MAX_LESSON_SIDE));
    picture->setHeight(std::clamp(size.height(), 0, limits::MAX_LESSON_SIDE));
}

Board::Board(Ref<Sprite> container) : _container(std::move(container)) {
    _container->setCacheSettledChildren(true);
}

Sprite& Board::surface() const {
    return _making ? *_making : _black.shown() ? *_black.layer : _white.shown() ? *_white.layer : *_container;
}

void Board::setSize(QSize size) {
    _size = size.boundedTo({limits::MAX_LESSON_SIDE, limits::MAX_LESSON_SIDE}).expandedTo({1, 1});
    sizeBoards();
}

void Board::sizeBoards() {
    // On a stage of 1000 by 600 the blackboard gets 500 by 300, unless the lesson has sized it,
    // and the whiteboard 800 by 600.
    if (!_blackboardSized) _black.stretch({_size.width() / 2, _size.height() / 2});
    _white.stretch({_size.width() - 2 * WHITEBOARD_MARGIN, _size.height()});
}

void Board::showCentred(const Ref<DisplayObject>& object) const {
    centre(*object);
    _container->addChild(object);
}

void Board::centre(DisplayObject& object) const {
    object.setPosition((_size.width() - object.width()) / 2, (_size.height() - object.height()) / 2);
}

void Board::openBlackboard(MouseAction& action) {
    if (!_black.picture) return;
    _black.layer->removeChildren();
    placeBlackboard(action);
    _black.show(*_container);
    _blackboardOpen = true;
}

void Board::placeBlackboard(MouseAction& action) {
    if (action.mousePath.size() >= 2) _black.moveTo(action.pathPoint());
    if (action.bytesAvailable() == 0) return;
    // The braces fix the order of the two reads: width first, then height.
    _black.stretch({action.readInt(), action.readInt()});
    _blackboardSized = true;
}

void Board::closeBlackboard() {
    _black.hide(*_container);
    _blackboardOpen = false;
}

void Board::openWhiteboard() {
    if (!_white.picture) return;
    _white.picture->setX(WHITEBOARD_MARGIN);
    _white.layer->setPosition(WHITEBOARD_LAYER);
    _white.show(*_container);
}

void Board::turnWhitePageTo(int page) {
    if (page < 0) return;
    // The old page must be stored before the layer is emptied, as its drawings are taken from
    // there.
    _whitePages.store(_whitePage, _white.layer->children());
    _white.layer->removeChildren();
    _whitePage = page;
    _whitePages.restore(page, *_white.layer);
}

void Board::clearSurface() const {
    Sprite& cleared = surface();
    cleared.removeChildren();
    cleared.graphics().clear();
}

Container::Children Board::reset() {
    Container::Children gone = _whitePages.takeAll();
    for (const auto& cleared : {_container, _black.layer, _white.layer}) {
        gone += cleared->children();
        cleared->removeChildren();
    }
    _whitePage = 0;
    // Cleared before `sizeBoards`, which would otherwise leave the blackboard at the lesson's own
    // size.
    _blackboardOpen = _blackboardSized = false;
    _black.moveTo({});
    sizeBoards();
    return gone;
}

}  // namespace melvix::lesson

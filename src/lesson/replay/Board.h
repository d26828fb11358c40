#pragma once

#include "lesson/file/ActionFile.h"
#include "lesson/replay/Flattener.h"
#include "lesson/replay/PageStash.h"
#include "platform/display/Sprite.h"

namespace melvix::lesson {

/// The three surfaces of a replay: the page, the blackboard, and the whiteboard with its own pages.
class Board {
public:
    explicit Board(Ref<Sprite> container);

    Sprite& container() const { return *_container; }
    /// Where pictures, animations and clips go: the page, or what is being made for it.
    Sprite& page() const { return _making ? *_making : *_container; }
    /// Where drawings go: the blackboard while it shows, else the whiteboard while it shows, else the page; or what is
    /// being made for the page.
    Sprite& surface() const;
    /// Sends what goes on the page to `drawings` instead, or back to the page for null.
    void makeFor(Sprite* drawings) { _making = drawings; }

    /// Of the lesson's stage.
    QSize size() const { return _size; }
    void setSize(QSize size);
    /// Puts `object` on the page, in the middle of the lesson's stage.
    void showCentred(const Ref<DisplayObject>& object) const;
    /// Moves `object` to the middle of the lesson's stage.
    void centre(DisplayObject& object) const;

    void setBlackboard(Ref<Container> board) { _black.take(std::move(board)); }
    void openBlackboard(MouseAction& action);
    void placeBlackboard(MouseAction& action);
    void closeBlackboard();
    bool blackboardOpen() const { return _blackboardOpen; }

    void setWhiteboard(Ref<Container> board) { _white.take(std::move(board)); }
    void openWhiteboard();
    void closeWhiteboard() { _white.hide(*_container); }
    bool whiteboardShown() const { return _white.shown(); }
    int whitePage() const { return _whitePage; }
    /// Nothing happens below page 0.
    void turnWhitePageTo(int page);

    /// Those of the blackboard and the whiteboard.
    std::array<Sprite*, 2> boardLayers() const { return {_black.layer.get(), _white.layer.get()}; }
    void flatten() { _flattener.flatten(surface(), _size); }
    void flattenLater(double at) { _flattener.flattenLater(surface(), _size, at); }
    void clearSurface() const;

    /// Goes back to how a lesson begins, and hands over the drawings that are gone.
    Container::Children reset();
    /// Lets go of the container.
    void detach() { _container = make<Sprite>(); }

private:
    /// A board's picture, and above it the layer with its drawings, which is not stretched along.
    struct Pane {
        void take(Ref<Container> board);
        bool shown() const { return picture && picture->parent(); }
        void show(Container& page) const;
        void hide(Container& page) const;
        void moveTo(QPointF position) const;
        void stretch(QSize size) const;

        Ref<Container> picture;
        const Ref<Sprite> layer = make<Sprite>();
    };

    void sizeBoards();

    Ref<Sprite> _container;
    Sprite* _making = nullptr;
    QSize _size{ActionFile::DEFAULT_WIDTH, ActionFile::DEFAULT_HEIGHT};
    Pane _black;
    Pane _white;
    bool _blackboardOpen = false;
    bool _blackboardSized = false;  ///< by the lesson
    int _whitePage = 0;
    PageStash _whitePages;
    Flattener _flattener;
};

}  // namespace melvix::lesson

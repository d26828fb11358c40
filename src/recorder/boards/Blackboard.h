#pragma once

#include <QMargins>

#include "recorder/RecorderFields.h"
#include "recorder/Recording.h"
#include "recorder/boards/BoardPane.h"

namespace melvix::recorder {

/// The blackboard, which is dragged by the handles at three of its corners. Everything is written in white while it is
/// open. It sends `Event::CHANGE` when a drag has ended.
class Blackboard : public BoardPane, public EventDispatcher {
public:
    static constexpr Rgb CHALK = 0xFFFFFF;

    explicit Blackboard(const RecorderFields& fields);
    ~Blackboard() override { restoreColors(); }

    void open(Container& parent);
    void close();
    void restoreColors();
    /// Ends a drag in progress, without the event.
    void endDrag();

    /// Sizes it to its share of the recording area, once that is known.
    void fitAt(QPointF place);
    QPointF position() const { return _blackBoardParent->position(); }
    void setPosition(QPointF place) { _blackBoardParent->setPosition(place); }
    /// Gives a record the place and the size.
    void describeIn(MouseAction& record) const;

    /// `margins` say how much more or less of it may be dragged out of the recording area.
    void resizeHandles(QSize size, QMargins margins);
    void placeHandles() const;
    bool isHandle(const DisplayObject* object) const;

private:
    struct Colors {
        Rgb text, line;
    };

    void drawHandles(QSize size) const;
    void beginDrag();

    const RecorderFields& _fields;
    const Ref<Sprite> _blackBoardParent = make<Sprite>();
    std::array<Ref<Sprite>, 3> _blackBoardControls;
    QSize _grip{25, 20};  ///< what counts as a handle's size when it is kept in reach
    QMargins _margins{30, 0, 0, 0};
    /// From its opening to its closing, whether or not it is still on the stage.
    bool _blackBoradOpend = false;
    Colors _savedColors{};
    Object _drag;
};

}  // namespace melvix::recorder

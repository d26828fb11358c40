#pragma once

#include "lesson/replay/Flattener.h"
#include "platform/display/Stage.h"
#include "recorder/boards/Blackboard.h"

namespace melvix::recorder {

/// The three places that take drawings: the page, the blackboard and the whiteboard.
class Surfaces {
public:
    static constexpr double WHITEBOARD_MARGIN = 25;

    Surfaces(Ref<Container> page, const RecorderFields& fields, QSize cacheSize);

    const Ref<Container>& page() const { return _page; }
    void setPage(Ref<Container> page);
    /// Not kept alive; null before `setup`.
    Stage* stage() const { return _stage.lock().get(); }
    void setStage(Stage& stage) { _stage = refOf(&stage); }
    QPointF pointer() const { return stage() ? stage()->mousePosition() : QPointF(); }

    /// The layer of the blackboard while that is open, else the whiteboard's while that is, else the page.
    Container& realContainer() const { return black.isOpen() ? *black.layer : white.isOpen() ? *white.layer : *_page; }
    /// The board itself whose layer that is, or the page.
    const Container& realparent() const {
        return black.isOpen() ? *black.picture : white.isOpen() ? *white.picture : *_page;
    }

    // Where a layer takes drawings. Null is the current one, and all is in stage coordinates.
    std::optional<QRectF> realBounds(const Container* of = nullptr) const;
    QPointF clamp(QPointF point, const Container* of = nullptr) const;
    bool isOutside(QPointF point, const Container* of = nullptr) const { return clamp(point, of) != point; }

    /// Turns the current layer into pixels, which the eraser can wipe.
    void realCache();
    /// Shuts down and removes everything on the current layer.
    void clearDisplayContainer() const;

    Blackboard black;
    BoardPane white;

private:
    /// The pixels into which the current layer is flattened.
    Ref<BitmapData>& realCacheSrc() {
        return black.isOpen() ? _cacheBlackSrc : white.isOpen() ? _cacheWhiteSrc : _cacheSrc;
    }

    Ref<Container> _page;
    const RecorderFields& _fields;
    std::weak_ptr<Stage> _stage;
    // All of the same size. A surface that no longer shows its pixels gets new ones when it is flattened again.
    Ref<BitmapData> _cacheSrc, _cacheBlackSrc, _cacheWhiteSrc;
};

}  // namespace melvix::recorder

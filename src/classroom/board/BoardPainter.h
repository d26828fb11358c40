#pragma once

#include <deque>
#include <map>

#include "classroom/CommandData.h"
#include "classroom/board/DrawingSurface.h"
#include "classroom/tools/ToolShower.h"

namespace melvix::classroom {

class BoardLayers;
class Overlays;

/// Carries out a sequence of drawing commands, each by a `ToolShower`, and remembers who is in the middle of what.
/// The live class is one such sequence, and each history another.
class BoardPainter {
public:
    enum class Pace { AsDrawn, AtOnce };
    /// The videos of a class, the newest last: one a video id, and at most `peer_limits::MAX_VIDEOS`.
    using Videos = std::deque<std::pair<int, std::weak_ptr<ToolShower>>>;

    /// The painters of one class share its `videos`.
    BoardPainter(const BoardLayers& layers, Overlays& overlays, Pace pace, Ref<Videos> videos = make<Videos>())
        : _layers(layers), _overlays(overlays), _pace(pace), _videos(std::move(videos)) {}

    const Ref<Videos>& videos() const { return _videos; }

    /// Whether a command leaves something on the surface that is drawn on.
    static bool draws(uint32_t code);
    /// Whether it moves a pointer, which always goes over the slide page.
    static bool points(uint32_t code);
    /// Takes either kind.
    void paint(uint32_t code, const CommandData& data, const DrawingSurface& surface);

    /// A renderer that gets the further points of that user.
    Ref<ToolShower> newToolShower(uint32_t uid, Ref<DisplayObject> cursor = nullptr);
    /// Whether that user is in the middle of a gesture that takes further points.
    bool continues(uint32_t uid) const;
    /// Someone who has gone sends no further points.
    void deltoolshower(uint32_t uid);
    /// Takes over the groups of a history that has ended, and the gestures that it left unfinished.
    void carryOn(const BoardPainter& history);
    void clear();

private:
    using Group = std::pair<uint32_t, int>;
    using Figure = void (ToolShower::*)(const Pen&, QPointF, QPointF);
    using Strokes = std::vector<std::weak_ptr<ToolShower>>;

    static Figure figureOf(uint32_t code);
    Ref<ToolShower> getToolShower(uint32_t uid) const;
    /// Past as many members as are followed at once, the gestures of all but that one end.
    void forgetOthers(uint32_t uid);
    Ref<ToolShower> begin(uint32_t code, const CommandData& data, const DrawingSurface& surface);
    void drawPoints(uint32_t uid, const PointList& points);
    /// A pointer moves over the slide page, whatever board lies above it.
    void drawGanBegin(uint32_t uid, int fps, QPointF place, const DrawingSurface& pageLayer);
    void drawGan(uint32_t uid, const PointList& points);
    void putToolByType(uint32_t uid, const Ref<ToolShower>& stroke);
    /// Null when that user has begun no stroke of the group, or the group has been moved.
    const Strokes* getToolByType(uint32_t uid, int type) const;
    void delToolByType(uint32_t uid, int type);
    void changeLinePos(uint32_t uid, int type, QPointF distance);
    /// The earlier video of that id leaves its page, and past the bound the oldest of all.
    void keepVideo(int vid, const Ref<ToolShower>& video);

    const BoardLayers& _layers;
    Overlays& _overlays;
    Pace _pace;
    Ref<Videos> _videos;
    std::map<uint32_t, Ref<ToolShower>> _toolList;
    std::map<Group, Strokes> _toolTypeList;
    /// Groups whose strokes have all gone are forgotten once there are this many groups.
    static constexpr size_t FEWEST_GROUPS_TO_LOOK_AT = 1024;
    size_t _groupsToLookAt = FEWEST_GROUPS_TO_LOOK_AT;
};

/// The picture or video of that name on a layer, or null.
inline Ref<ToolShower> rendererNamed(const DrawingSurface& surface, const QString& name) {
    return as<ToolShower>(surface.layer->getChildByName(name));
}

}  // namespace melvix::classroom

/*
 * Turns the commands of class members into ToolShowers on a drawing surface. paint sends a command
 * that continues something to the renderer already at work, and lets begin make a renderer for a
 * new drawing, which then joins the surface's layer. `_toolList` holds each member's latest
 * gesture, so points need a begin command before them; `_toolTypeList` groups pen strokes by
 * member and type for MOVE_GROUP; `_videos` holds videos by id. Codes that neither draws nor
 * points accepts must not reach paint.
 */
#include "classroom/board/BoardPainter.h"

#include "classroom/PeerLimits.h"
#include "classroom/board/FlattenedInk.h"
#include "classroom/board/Overlays.h"
#include "net/media/codec/CommandCodes.h"

namespace melvix::classroom {

namespace cmd = net::cmd;

// The figures share one command layout, a pen and two points, so begin can call whichever drawing
// method comes back. Null means that the code is no figure.
BoardPainter::Figure BoardPainter::figureOf(uint32_t code) {
    switch (code) {
        case cmd::ELLIPSE: return &ToolShower::drawEllipse;
        case cmd::RECTANGLE: return &ToolShower::drawRect;
        case cmd::LINE: return &ToolShower::drawStaticline;
        case cmd::DASHED_LINE: return &ToolShower::drawStaticCutline;
        case cmd::ARROW: return &ToolShower::drawArrow;
        case cmd::WAVY_LINE: return &ToolShower::drawWLine;
        case cmd::DOUBLE_LINE: return &ToolShower::drawDLine;
        default: return nullptr;
    }
}

// `others` has to name each code that paint and begin handle apart from the figures and the
// pointer's two.
bool BoardPainter::draws(uint32_t code) {
    constexpr std::array others{cmd::PEN_BEGIN,     cmd::PEN_POINTS, cmd::MOVE_GROUP,   cmd::ERASER_BEGIN,
                                cmd::ERASER_POINTS, cmd::WIPE,       cmd::TEXT,         cmd::PICTURE,
                                cmd::PICTURE_MOVED, cmd::VIDEO,      cmd::VIDEO_CONTROL};
    return figureOf(code) || std::ranges::count(others, code) > 0;
}

bool BoardPainter::points(uint32_t code) {
    return code == cmd::POINTER_BEGIN || code == cmd::POINTER_POINTS;
}

void BoardPainter::paint(uint32_t code, const CommandData& data, const DrawingSurface& surface) {
    switch (code) {
        case cmd::PEN_POINTS:
        // The renderer knows from its begin command whether it inks or erases, so both kinds of
        // points go the same way.
        case cmd::ERASER_POINTS: return drawPoints(data.author(), surface.filterPoint(data.points(3)));
        case cmd::POINTER_BEGIN: return drawGanBegin(data.author(), data.whole(2), data.point(3), surface);
        case cmd::POINTER_POINTS: return drawGan(data.author(), surface.filterPoint(data.points(3)));
        case cmd::MOVE_GROUP: return changeLinePos(data.author(), data.whole(2), data.point(3));
        case cmd::PICTURE_MOVED:
            if (const auto picture = rendererNamed(surface, data.text(6))) {
                picture->drawMCValue(surface.checkPoint(data.point(2)), data.point(4), data.real(7));
            }
            return;
        case cmd::VIDEO_CONTROL:
            if (const auto video = rendererNamed(surface, ToolShower::videoName(data.whole(2)))) {
                video->drawVideoValue(data.whole(3), data.text(4));
            }
            return;
        // begin finishes before addChild runs, so an eraser starts on a layer that does not hold
        // it yet.
        default: surface.layer->addChild(begin(code, data, surface));
    }
    boundLayer(*surface.layer, _layers.size(), _layers.pixelScale());
}

Ref<ToolShower> BoardPainter::begin(uint32_t code, const CommandData& data, const DrawingSurface& surface) {
    const uint32_t uid = data.author();
    const auto point = [&](int index) { return surface.checkPoint(data.point(index)); };
    const auto color = [&](int index) { return surface.changeColor(data.color(index)); };

    const auto cursor = code == cmd::ERASER_BEGIN ? _overlays.createBanca() : nullptr;
    // Pictures and videos stay out of `_toolList`, so they do not end the gesture that the member
    // is in the middle of; texts, figures and wipes do.
    const auto renderer = code == cmd::PICTURE || code == cmd::VIDEO ? make<ToolShower>() : newToolShower(uid, cursor);
    switch (code) {
        case cmd::PEN_BEGIN:
            // The type is set first, because putToolByType files the stroke under it.
            renderer->type = data.whole(8);
            renderer->drawrLineBegin({data.whole(3), color(2), data.real(4)}, data.whole(5), point(6));
            putToolByType(uid, renderer);
            break;
        case cmd::ERASER_BEGIN:
            renderer->drawBancaBegin(*surface.layer, _layers.size(), data.whole(2), point(3));
            break;
        case cmd::WIPE: renderer->drawBancaClean(*surface.layer, _layers.size()); break;
        case cmd::TEXT:
            renderer->drawText(data.text(4), color(3), data.whole(2), point(5), surface.rect.width(),
                               _pace == Pace::AsDrawn);
            break;
        case cmd::PICTURE: renderer->drawMC(data.text(6), data.text(7), point(2), data.point(4)); break;
        case cmd::VIDEO:
            keepVideo(data.whole(2), renderer);
            renderer->drawVideo(data.whole(2), data.text(3), data.text(4), {data.whole(5), data.whole(6)}, point(7));
            break;
        // Only figures may arrive here, since figureOf gives null for other codes and a null
        // member pointer cannot be invoked.
        default: std::invoke(figureOf(code), renderer, Pen{data.whole(2), color(3), data.real(4)}, point(5), point(7));
    }
    return renderer;
}

void BoardPainter::keepVideo(int vid, const Ref<ToolShower>& video) {
    const auto end = [](const std::weak_ptr<ToolShower>& held) {
        if (const auto shown = held.lock()) {
            shown->endVideo();
            shown->removeMe();
        }
    };
    // Removes the entry with this id, after ending its video, and those whose video no longer
    // exists, so that only living ones count towards the limit. With 16 kept, a 17th ends the one
    // at the front.
    std::erase_if(*_videos, [&](const auto& entry) {
        if (entry.first == vid) end(entry.second);
        return entry.first == vid || entry.second.expired();
    });
    _videos->emplace_back(vid, video);
    while (_videos->size() > peer_limits::MAX_VIDEOS) {
        end(_videos->front().second);
        _videos->pop_front();
    }
}

void BoardPainter::drawGanBegin(uint32_t uid, int fps, QPointF place, const DrawingSurface& pageLayer) {
    const auto renderer = newToolShower(uid, _overlays.pointerOf(uid));
    renderer->drawJiaoganBegin(fps, pageLayer.checkPoint(place));
    pageLayer.layer->addChild(renderer);
    boundLayer(*pageLayer.layer, _layers.size(), _layers.pixelScale());
}

void BoardPainter::drawGan(uint32_t uid, const PointList& points) {
    drawPoints(uid, points);
}

Ref<ToolShower> BoardPainter::newToolShower(uint32_t uid, Ref<DisplayObject> cursor) {
    Ref<ToolShower>& renderer = _toolList[uid];
    // That member's earlier gesture gets no further points: it ends when it has drawn those it has, and leaves a
    // cursor that the new one shows where it is.
    if (renderer) {
        if (cursor && renderer->shower() == cursor) renderer->setShower(nullptr);
        renderer->endPoints();
    }
    renderer = make<ToolShower>(std::move(cursor), _layers.showerContent());
    // The new entry is counted: the 257th member makes the other 256 go. This member's entry is
    // spared because `renderer` refers to it.
    if (_toolList.size() > peer_limits::MAX_OPEN_GESTURES) forgetOthers(uid);
    return renderer;
}

void BoardPainter::forgetOthers(uint32_t uid) {
    std::erase_if(_toolList, [uid](const auto& entry) {
        if (entry.first == uid) return false;
        // The entry goes, but the renderer is not disposed, so what it drew stays on its layer.
        entry.second->endPoints();
        return true;
    });
}

Ref<ToolShower> BoardPainter::getToolShower(uint32_t uid) const {
    const auto found = _toolList.find(uid);
    return found == _toolList.end() ? nullptr : found->second;
}

bool BoardPainter::continues(uint32_t uid) const {
    const auto renderer = getToolShower(uid);
    return renderer && renderer->awaitsPoints();
}

void BoardPainter::deltoolshower(uint32_t uid) {
    if (const auto renderer = getToolShower(uid)) renderer->endPoints();
    _toolList.erase(uid);
}

void BoardPainter::drawPoints(uint32_t uid, const PointList& points) {
    const auto renderer = getToolShower(uid);
    // Points without a gesture, such as those after forgetOthers or deltoolshower, are dropped.
    if (!renderer) return;
    renderer->drawLine(points);
    if (_pace == Pace::AtOnce) renderer->catchUp();
}

namespace {

/// A stroke held only here has gone into a page's pixels or with its page, but its memory stays while it is held.
bool forgetGone(std::vector<std::weak_ptr<ToolShower>>& strokes) {
    std::erase_if(strokes, [](const auto& member) { return member.expired(); });
    return strokes.empty();
}

}  // namespace

void BoardPainter::putToolByType(uint32_t uid, const Ref<ToolShower>& stroke) {
    auto& group = _toolTypeList[{uid, stroke->type}];
    // Looks for gone strokes only when the vector would have to grow, so that not every addition
    // walks the whole group.
    if (group.size() == group.capacity()) forgetGone(group);
    group.push_back(stroke);
    if (_toolTypeList.size() < _groupsToLookAt) return;
    for (auto entry = _toolTypeList.begin(); entry != _toolTypeList.end();) {
        entry = forgetGone(entry->second) ? _toolTypeList.erase(entry) : std::next(entry);
    }
    // The next sweep waits until the number of groups has doubled: with 300 left, it comes at 600,
    // unless the minimum is higher. This keeps the cost per stroke small.
    _groupsToLookAt = std::max(FEWEST_GROUPS_TO_LOOK_AT, 2 * _toolTypeList.size());
}

const BoardPainter::Strokes* BoardPainter::getToolByType(uint32_t uid, int type) const {
    const auto found = _toolTypeList.find({uid, type});
    return found == _toolTypeList.end() ? nullptr : &found->second;
}

void BoardPainter::delToolByType(uint32_t uid, int type) {
    _toolTypeList.erase({uid, type});
}

void BoardPainter::changeLinePos(uint32_t uid, int type, QPointF distance) {
    const Strokes* group = getToolByType(uid, type);
    if (!group) return;
    for (const auto& member : *group) {
        if (const auto stroke = member.lock()) stroke->setPosition(stroke->position() + distance);
    }
    // A group moves once: forgetting it keeps a later command from moving the same strokes again.
    // It comes last because `group` points into the list.
    delToolByType(uid, type);
}

void BoardPainter::carryOn(const BoardPainter& history) {
    for (const auto& [uid, renderer] : history._toolList) {
        const auto current = getToolShower(uid);
        // Someone who has begun anew on another page keeps that gesture.
        if (!current || !current->awaitsPoints()) _toolList[uid] = renderer;
    }
    for (const auto& [key, strokes] : history._toolTypeList) {
        // The strokes join those already here, so that a later MOVE_GROUP moves both.
        std::ranges::copy(strokes, std::back_inserter(_toolTypeList[key]));
    }
}

void BoardPainter::clear() {
    // The list is emptied first, so that code called from dispose cannot find a half-cleared one.
    // Drawings outside the list, and videos, are left alone.
    for (const auto& [uid, renderer] : std::exchange(_toolList, {})) renderer->dispose();
    _toolTypeList.clear();
}

}  // namespace melvix::classroom

#include "classroom/board/PageHistories.h"

#include "classroom/Channel.h"
#include "classroom/tools/ToolRecorder.h"

namespace melvix::classroom {
namespace {

/// The pupil's own work stays: whatever of it was sent, was sent after the request.
void removeReceived(Container& layer) {
    for (int index = layer.numChildren() - 1; index >= 0; --index) {
        const auto child = layer.getChildAt(index);
        const auto renderer = as<ToolShower>(child);
        if (as<ToolRecorder>(child) || (renderer && renderer->isOwn)) continue;
        if (renderer) renderer->dispose();
        layer.removeChildAt(index);
    }
}

}  // namespace

void PageHistories::request(PageKey page) {
    if (!_asked.insert(page).second) return;
    _unanswered.push_back(page);
    send(cmd::HISTORY, page.page, page.kind);
}

void PageHistories::failed() {
    end();
    if (_unanswered.empty()) return;
    _asked.erase(_unanswered.front());
    _unanswered.pop_front();
}

void PageHistories::begin(PageKey page) {
    end();
    std::erase(_unanswered, page);
    const bool setsTheScene = page.kind == PageKey::SLIDE && !std::exchange(_sceneIsSet, true);
    _run.emplace(Run{page, {_layers, _overlays, BoardPainter::Pace::AtOnce}, setsTheScene, {}});
    if (const auto surface = _layers.surfaceOf(page)) removeReceived(*surface->layer);
}

bool PageHistories::replay(uint32_t code, const CommandData& data) {
    if (BoardPainter::draws(code)) {
        draw(code, data);
        return false;
    }
    if (code == cmd::BLACKBOARD) {
        const bool isFirst = !std::exchange(_run->onBlackboard, data.flag(2)).has_value();
        if (isFirst && _run->setsTheScene) _layers.drawBlackboard(false);
    }
    return _run->setsTheScene && !BoardPainter::points(code) && code != cmd::PAGE_TURN;
}

void PageHistories::draw(uint32_t code, const CommandData& data) {
    const bool onBlackboard = _run->onBlackboard.value_or(false);
    if (onBlackboard && !_run->setsTheScene) return;
    const auto surface = onBlackboard ? _layers.blackboard() : _layers.surfaceOf(_run->page);
    if (!surface) return;

    _run->painter.paint(code, data, *surface);
    if (code != cmd::VIDEO) return;
    const int video = data.whole(2);
    rendererNamed(*surface, ToolShower::videoName(video))->drawVideoValue(ToolCodes::TOOL_VIDEO_PAUSE);
    send(cmd::VIDEO_STATE, _run->page.kind == PageKey::SLIDE ? _run->page.page : _layers.page(), video);
}

void PageHistories::end() {
    if (_run) _live.carryOn(_run->painter);
    _run.reset();
}

}  // namespace melvix::classroom

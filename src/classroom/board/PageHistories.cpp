/*
 * Keeps a queue of pages whose past is wanted, sends one request at a time and paints what comes
 * back through a painter of its own. `request` queues a page, `askNext` sends it, `replay` takes
 * the commands of the run, and `answered` or `failed` ends the run and sends the next request.
 * Until the server's first mark a run starts with its request; from then on `begin` starts it.
 * When a run ends normally, its painter is handed to the live one.
 */
#include "classroom/board/PageHistories.h"

#include "classroom/Channel.h"
#include "classroom/tools/ToolRecorder.h"

namespace melvix::classroom {
namespace {

/// The pupil's own work stays: whatever of it was sent, was sent after the request.
void removeReceived(Container& layer) {
    // Counting down keeps the indices still to be visited valid when a child is removed.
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
    // A page stays in `_asked` while it waits and after its answer, so a repeated request ends
    // here.
    if (!_asked.insert(page).second) return;
    _waiting.push_back(page);
    askNext();
}

void PageHistories::forget(PageKey page) {
    // A request already in flight is not called back; its answer still ends the run as usual.
    _asked.erase(page);
    std::erase(_waiting, page);
}

void PageHistories::askNext() {
    if (_inFlight || _waiting.empty()) return;
    _inFlight = _waiting.front();
    _waiting.pop_front();
    send(cmd::HISTORY, _inFlight->page, _inFlight->kind);
    if (!_serverMarks) start(*_inFlight, false);
}

void PageHistories::failed() {
    end();
    // The page becomes free to be asked for again, but it is not queued here: that takes a new
    // `request`.
    if (_inFlight) _asked.erase(*std::exchange(_inFlight, std::nullopt));
    askNext();
}

void PageHistories::answered() {
    end();
    _inFlight.reset();
    askNext();
}

void PageHistories::begin(PageKey page) {
    _serverMarks = true;
    start(page, true);
}

void PageHistories::start(PageKey page, bool marked) {
    // A run that began with its request gives way to the mark of the same page, which holds all that it held.
    const bool supersedes = _run && !_run->marked && _run->page == page;
    // The flag is spent only by the first slide run: for another kind of page the exchange is not
    // reached. A superseding run inherits the value, because `_sceneIsSet` is already true by then
    // and would give false.
    const bool setsTheScene =
        supersedes ? _run->setsTheScene : page.kind == PageKey::SLIDE && !std::exchange(_sceneIsSet, true);
    // A superseded run is dropped without `end`, since its strokes are about to be replayed and
    // must not be carried into the live painter.
    supersedes ? _run.reset() : end();
    _run.emplace(Run{page, {_layers, _overlays, BoardPainter::Pace::AtOnce, _live.videos()}, setsTheScene, marked, {}});
    if (const auto surface = _layers.surfaceOf(page)) removeReceived(*surface->layer);
}

bool PageHistories::replay(uint32_t code, const CommandData& data) {
    if (continuesLive(code, data)) return true;
    if (BoardPainter::draws(code)) {
        draw(code, data);
        return false;
    }
    switch (code) {
        // No page's past: these are news wherever they arrive.
        case cmd::PAGE_TURN:
        case cmd::CAMERA_SHOWN:
        case cmd::CAMERA_CLOSED:
        case cmd::JOIN:
        case cmd::LEFT: return true;
        case cmd::BLACKBOARD:
            // The exchange yields an empty value just once in a run, so the blackboard is put away
            // at the first switch and not at later ones.
            if (!std::exchange(_run->onBlackboard, data.flag(2)).has_value() && _run->setsTheScene) {
                _layers.drawBlackboard(false);
            }
            break;
        default: break;
    }
    // In the run that sets the scene the board also carries out the remaining commands, except
    // pointing, which is out of date by now.
    return _run->setsTheScene && !BoardPainter::points(code);
}

bool PageHistories::continuesLive(uint32_t code, const CommandData& data) const {
    const bool isPoints = code == cmd::PEN_POINTS || code == cmd::ERASER_POINTS;
    return isPoints && !_run->marked && !_run->painter.continues(data.author()) && _live.continues(data.author());
}

void PageHistories::draw(uint32_t code, const CommandData& data) {
    // Until the run has seen a switch, its drawing belongs to the page itself. Later runs skip
    // what follows a switch to the blackboard.
    const bool onBlackboard = _run->onBlackboard.value_or(false);
    if (onBlackboard && !_run->setsTheScene) return;
    const auto surface = onBlackboard ? _layers.blackboard() : _layers.surfaceOf(_run->page);
    if (!surface) return;

    _run->painter.paint(code, data, *surface);
    if (code != cmd::VIDEO) return;
    const int video = data.whole(2);
    // A video from the past is put up paused, and the server is then asked for its present state.
    // A run that is not for a slide has no slide number of its own, so the shown page is sent.
    rendererNamed(*surface, ToolShower::videoName(video))->drawVideoValue(ToolCodes::TOOL_VIDEO_PAUSE);
    send(cmd::VIDEO_STATE, _run->page.kind == PageKey::SLIDE ? _run->page.page : _layers.page(), video);
}

void PageHistories::end() {
    // A stroke that was still open when the history ended can thus go on with live points.
    if (_run) _live.carryOn(_run->painter);
    _run.reset();
}

}  // namespace melvix::classroom

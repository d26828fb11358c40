/*
 * Puts camera streams on the board as tiles and keeps three records by stream name: the
 * announcements, the open tiles, and the row of tiles that began in the top right corner. An
 * announcement is remembered even when its stream yields no video yet, and `play` draws it again
 * from that record. The pupil's own camera takes a separate way in, since `drawCamera` turns that
 * name away, but both ways end in `_drawCamera`. Closing takes a name out of all three records and
 * closes the gap in the row.
 */
#include "classroom/board/CameraStrip.h"

#include "classroom/Channel.h"
#include "classroom/PeerLimits.h"
#include "classroom/panes/CameraVideo.h"

namespace melvix::classroom {
namespace {

constexpr QSize MY_SIZE(400, 300);

}  // namespace

std::optional<QString> CameraStrip::myStream() const {
    if (isMyCameraOpen()) return _myTile;  // the roster may have changed since it opened
    const auto me = _onlineData->getStu(myUid());
    return me ? std::optional(me->radio) : std::nullopt;
}

// `_myTile` keeps its name after the camera has closed, so the entry in `_cameraList` is what
// decides.
bool CameraStrip::isMyCameraOpen() const {
    return _myTile && _cameraList.contains(*_myTile);
}

// A missing name or connection ends this silently; only a missing camera is reported to the pupil.
void CameraStrip::drawMyCamera(bool publish) {
    const auto name = myStream();
    const auto net = connection();
    if (!name || !net) return;
    if (!net->camera()) return application().showMsg("没有找到摄像头");

    const int x = _layers.size().width() - MY_SIZE.width();
    const auto video = publish ? net->publishCamera(*name, MY_SIZE.width(), MY_SIZE.height())
                               : net->playLocalcamera(*name, MY_SIZE.width(), MY_SIZE.height());
    if (!video) return;
    if (publish) send(cmd::CAMERA_SHOWN, *name, x, 0, MY_SIZE.width(), MY_SIZE.height());
    // Set before the tile is drawn, so that `myStream` holds on to this name while the tile is
    // open.
    _myTile = name;
    _drawCamera(video, *name, QPointF(x, 0), MY_SIZE);
}

void CameraStrip::drawCloseMyCamera(bool publish) {
    // Read before closing: once the tile is gone, `myStream` falls back to the roster, which may
    // give another name.
    const auto name = myStream();
    if (!name) return;
    drawCloseCamera(*name);
    if (publish) send(cmd::CAMERA_CLOSED, *name);
}

void CameraStrip::drawCamera(const QString& name, QPointF place, QSize size) {
    // At the bound only names not yet announced are refused; a known one may still be drawn again.
    if (name == myStream() || (_cameraNameList.size() >= peer_limits::MAX_CAMERAS && !_cameraNameList.contains(name))) {
        return;
    }
    size = {peer_limits::videoSide(size.width()), peer_limits::videoSide(size.height())};
    _cameraNameList.insert({name, {place, size}});
    const auto net = connection();
    const auto video = net ? net->playCamera(name, uint32_t(size.width()), size.height()) : nullptr;
    if (video) _drawCamera(video, name, _layers.realContent().checkPoint(place), size);
}

void CameraStrip::_drawCamera(const Ref<Video>& video, const QString& name, QPointF place, QSize size) {
    // A name that already has a tile gets the new video in it, so no name ever has two.
    if (!_cameraList.contains(name)) (_cameraList[name] = make<ToolShower>())->setName(name);
    const auto tile = _cameraList[name];
    tile->drawCamera(video, place);
    tile->video()->resize(uint32_t(size.width()), uint32_t(size.height()));
    if (const auto owner = _onlineData->getStuByRadio(name)) tile->video()->setNickName(owner->uname);
    _board.addChild(tile);

    // Only a tile exactly in the corner joins the row: on layers 920 wide, one of 400 must be at
    // (520, 0). The pupil's own is placed there by `drawMyCamera`.
    if (place == QPointF(_layers.size().width() - size.width(), 0)) {
        if (std::ranges::count(_cameraOrderList, tile) == 0) _cameraOrderList.push_back(tile);
        flushOrderCamera();
    }
    _board.dispatch(OPEN_CAMERA);
}

// Fills rows from right to left, starting a new one when no width is left. With layers 920 wide
// and three tiles of 400 by 300, the first goes to (520, 0) and the second to (120, 0). The next x
// would be -280, so it becomes 0 with y at 300, and the third lands at (520, 300). An x of 0 thus
// marks the start of a row.
void CameraStrip::flushOrderCamera() {
    QPointF next;
    for (const auto& tile : _cameraOrderList) {
        CameraVideo& camera = *tile->video();
        if (next.x() == 0) next.setX(_layers.size().width() - camera.width());
        camera.setPosition(next);
        next.rx() -= camera.width();
        if (next.x() <= 0) next = {0, next.y() + camera.height()};
    }
}

Ref<ToolShower> CameraStrip::drawCloseCamera(const QString& name, bool checkMe) {
    _cameraNameList.erase(name);
    const auto net = connection();
    if (net && name == myStream()) {
        net->closePublishCamera(name);
        net->closePublishCamera(_onlineData->myradio);  // the stream that was granted may have another name
        if (checkMe) return nullptr;
    }
    if (net) net->closeCamera(name);

    const auto entry = _cameraList.extract(name);
    const auto tile = entry ? entry.mapped() : nullptr;
    _board.removeChild(tile);
    // The rest move up only if the closed tile stood in the row; one placed elsewhere leaves no
    // gap.
    if (std::erase(_cameraOrderList, tile) > 0) flushOrderCamera();
    _board.dispatch(CLOSE_CAMERA);
    return tile;
}

void CameraStrip::play(const QString& name, double start, double len, bool reset) {
    const auto net = connection();
    if (!net || name.isEmpty()) return;
    net->play(name, start, len, reset);
    const auto announced = _cameraNameList.find(name);
    if (announced != _cameraNameList.end()) drawCamera(name, announced->second.place, announced->second.size);
}

void CameraStrip::getAllStudentReady(const shell::OnlineData& data) {
    for (const auto& [name, tile] : _cameraList) {
        if (const auto owner = data.getStuByRadio(name)) tile->video()->setNickName(owner->uname);
    }
}

void CameraStrip::raiseTiles() {
    // Each tile goes to the top in turn, so they end up above all else, the last name in map order
    // uppermost.
    for (const auto& [name, tile] : _cameraList) _board.setChildIndex(tile, _board.numChildren() - 1);
}

void CameraStrip::dispose() {
    // The map is emptied before the tiles come off, so that nothing set off by a removal finds
    // them in it.
    for (const auto& [name, tile] : std::exchange(_cameraList, {})) _board.removeChild(tile);
    _cameraOrderList.clear();
    _cameraNameList.clear();
}

}  // namespace melvix::classroom

/*
 * Each change is stored before the host is told, so changes made with a null host still count when
 * `showAsItStands` passes on the outcome.
 */
#include "lesson/replay/RecordedCamera.h"

namespace melvix::lesson {
namespace {

constexpr int RECORDED_CAMERA = 1;

}  // namespace

void RecordedCamera::start(IMelvix* host) {
    _used = _shown = true;
    if (host) host->startRVideo(RECORDED_CAMERA);
}

void RecordedCamera::move(MouseAction& action, IMelvix* host, QSize board) {
    // Braces are evaluated left to right, so the width is read before the height.
    _size = {action.readShort(), action.readShort()};
    _at = action.pathPoint();
    if (host) place(*host, board);
}

void RecordedCamera::stop(IMelvix* host) {
    _shown = false;
    if (host) host->stopRVideo(RECORDED_CAMERA);
}

void RecordedCamera::showAsItStands(IMelvix* host, QSize board) const {
    // `_used` stays set after a stop, so a stopped camera is still reported as stopped.
    if (!host || !_used) return;
    if (!_shown) return host->stopRVideo(RECORDED_CAMERA);
    host->startRVideo(RECORDED_CAMERA);
    place(*host, board);
}

void RecordedCamera::place(IMelvix& host, QSize board) const {
    host.moveRVideo(_at.x(), _at.y(), _size.width(), _size.height(), board.width(), board.height());
}

}  // namespace melvix::lesson

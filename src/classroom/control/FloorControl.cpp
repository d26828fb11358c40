/*
 * Turns presses into commands and the server's messages into the state of the floor. A press sets
 * `calling`, which blocks further presses until the owner of this object clears it on the next
 * message. A request brings back a number; a granted answer publishes the stream and announces it,
 * and the pupil counts as talking once that announcement returns as `TALK_STARTED`. `TALK_ENDED`
 * undoes this, for the pupil as for others.
 */
#include "classroom/control/FloorControl.h"

#include "classroom/Channel.h"
#include "classroom/board/MelvixPlayerOnline.h"

namespace melvix::classroom {

FloorControl::FloorControl(Ref<shell::OnlineData> onlineData, Ref<MelvixPlayerOnline> board)
    : _onlineData(std::move(onlineData)), _board(std::move(board)), _widget(make<OnlinePlayerUI>(_onlineData)) {
    _widget->on(OnlinePlayerUI::REQUEST, this, &FloorControl::sendRequest);
    _widget->on(OnlinePlayerUI::NO_REQUEST, this, &FloorControl::quitRequest);
    _widget->on(OnlinePlayerUI::NO_PUBLISH, this, &FloorControl::onPublish);
    _board->on(CameraStrip::OPEN_CAMERA, this, [this] { _widget->showMsgUI(false); });
    _board->on(CameraStrip::CLOSE_CAMERA, this, [this] { _widget->showMsgUI(true); });
}

void FloorControl::sendRequest() {
    // The exchange returns the old value, so a second press before the next message sends nothing.
    if (!std::exchange(calling, true)) send(cmd::TALK_REQUEST, _onlineData->teacherID);
}

void FloorControl::quitRequest() {
    // The withdrawal names the request by the number that the server gave for it in `receive`.
    if (!std::exchange(calling, true)) send(cmd::TALK_WITHDRAWN, _onlineData->request);
}

void FloorControl::onPublish() {
    if (!std::exchange(calling, true)) send(cmd::TALK_ENDED, myUid(), _onlineData->myradio);
}

void FloorControl::receive(uint32_t code, const CommandData& data) {
    // This test rests on the numeric order of the command codes, so a code added between the two
    // would bring up the controls as well.
    if (code >= cmd::TALK_WITHDRAWN && code <= cmd::TALK_ENDED) _widget->showUI();
    switch (code) {
        case cmd::TALK_REQUEST:
            _onlineData->request = data.whole(3);
            return _widget->changeBtn(OnlinePlayerUI::WAITING);
        // A withdrawal ends like a refusal: the number is cleared and the pupil may ask again.
        case cmd::TALK_WITHDRAWN: return answered(false, {});
        case cmd::TALK_ANSWER: return answered(data.flag(4), data.text(5));
        case cmd::TALK_STARTED: return speakerStarted(data.id(1), data.text(2));
        case cmd::TALK_ENDED: return speakerStopped(data.id(2), data.text(3));
    }
}

void FloorControl::answered(bool granted, const QString& stream) {
    _onlineData->request = 0;
    if (!granted) return _widget->changeBtn(OnlinePlayerUI::MAY_ASK);
    // The stream is published before it is announced, so that the others are not told of one that
    // has not been started. Its name is kept for `onPublish`, which has to give it back.
    if (const auto net = connection()) net->publish(stream);
    _onlineData->myradio = stream;
    send(cmd::TALK_STARTED, stream);
}

void FloorControl::speakerStarted(uint32_t uid, const QString& stream) {
    if (uid == myUid()) {
        _onlineData->permission = shell::OnlineData::TALKING;
        _widget->changeBtn(OnlinePlayerUI::TALKING);
        // A camera opened before the pupil had the floor was drawn as not talking, so it is drawn
        // again as talking.
        if (_board->cameras().isMyCameraOpen()) _board->cameras().drawMyCamera(true);
    } else {
        // Streams of others are played; the pupil's own is not, or he would hear himself.
        _board->cameras().play(stream);
    }
    const auto speaker = _onlineData->getStu(uid);
    // The name is escaped because the notice takes markup. Somebody missing from the roster is
    // shown by number.
    _widget->msg((speaker ? Xml::escape(speaker->uname) : QString::number(uid)) + "\n正在发言");
}

void FloorControl::speakerStopped(uint32_t uid, const QString& stream) {
    closeStream(stream);
    if (!stream.isEmpty()) _board->cameras().drawCloseCamera(stream, true);
    if (uid == myUid()) {
        closeStream(std::exchange(_onlineData->myradio, {}));  // whatever name the message gives
        _onlineData->permission = 0;
        _widget->changeBtn(OnlinePlayerUI::MAY_ASK);
    } else {
        // A pupil who gives up the floor may have left his pointer on the board, and it goes with
        // his turn.
        _board->overlays().stopSomebody(uid);
    }
    _widget->msg({});
}

}  // namespace melvix::classroom

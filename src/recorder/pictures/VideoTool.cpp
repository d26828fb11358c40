/*
 * Prepares a video clip, places it at a press and records what is done to it afterwards. The clip
 * and its pending record wait together until the press puts both to use. Change events of the clip
 * pass through clipChanged to control, which adds a separate record for each change to a clip on
 * the page. Between those two, the numbers travel as text.
 */
#include "recorder/pictures/VideoTool.h"

#include "recorder/WholeNumbers.h"

namespace melvix::recorder {
namespace {

using lesson::MyVideo;

/// The sub-code of a change that does not replay.
constexpr uint32_t OTHER_CHANGE = 0;

std::pair<uint32_t, std::vector<double>> lastChangeOf(const MyVideo& clip) {
    // A click on the picture toggles, so what it asked for shows in whether the clip now plays.
    if (clip.Evts == "pause") {
        return {clip.playing() ? MouseAction::ACTION_CTRLVIDEO_PLAY : MouseAction::ACTION_CTRLVIDEO_PAUSE, {}};
    }
    if (clip.Evts == "play") return {MouseAction::ACTION_CTRLVIDEO_PLAY, {}};
    if (clip.Evts == "seek") return {MouseAction::ACTION_CTRLVIDEO_SEEK, {clip.time()}};
    if (clip.Evts == "move") return {MouseAction::ACTION_CTRLVIDEO_MOVE, {clip.x(), clip.y()}};
    // Any other change is still passed on, with sub-code 0 and no numbers.
    if (clip.Evts != "scale") return {OTHER_CHANGE, {}};
    const QSizeF size = clip.getScaleSize();
    return {MouseAction::ACTION_CTRLVIDEO_SCALE, {clip.x(), clip.y(), size.width(), size.height()}};
}

int pathLengthOf(uint32_t subCode) {
    return subCode == MouseAction::ACTION_CTRLVIDEO_MOVE ? 2 : subCode == MouseAction::ACTION_CTRLVIDEO_SCALE ? 4 : 0;
}

}  // namespace

Ref<MyVideo> VideoTool::create(const QString& name, const QString& server, QSize size, int id, bool isWeb) {
    if (RecorderSettings::workMode != MouseAction::ACTION_VIDEO || !_recording.clock()) return nullptr;
    auto clip = make<MyVideo>(size.width(), size.height());
    // The id and the sizes have to be settled before prepare, which copies them into the record
    // and the id into the display name.
    if (id >= 0) clip->id = id;
    clip->vname = name;
    clip->vpath = server;
    clip->realwidth = size.width();
    clip->realheight = size.height();
    prepare(clip, isWeb);
    return clip;
}

void VideoTool::prepare(const Ref<MyVideo>& clip, bool isWeb) {
    RecorderSettings::workMode = MouseAction::ACTION_VIDEO;
    const auto record = _recording.prepare(MouseAction::ACTION_VIDEO);
    record->content = clip->vname + "$vexorin$" + clip->vpath;
    // The order is id, width, height. A fourth short follows only for a web clip, so its presence
    // tells the two kinds apart.
    for (const int value : {clip->id, toInt32(clip->realwidth), toInt32(clip->realheight)}) record->writeShort(value);
    if (isWeb) record->writeShort(1);
    _recording.setPending(record);

    _myvideo = clip;
    clip->setName(CLIP_NAME + QString::number(clip->id));
    clip->on(Event::CHANGE, this, &VideoTool::clipChanged);
}

void VideoTool::press(QPointF stagePoint) {
    const auto record = _recording.pending(MouseAction::ACTION_VIDEO);
    const QPoint point = wholePart(_surfaces.page()->globalToLocal(stagePoint));
    // A press outside the page's area uses nothing up, so a later one can still place the clip.
    if (!record || !_myvideo || _surfaces.isOutside(point, _surfaces.page().get())) return;

    // Taken out first, so that one prepared clip cannot be placed twice.
    const auto clip = std::exchange(_myvideo, nullptr);
    clip->connect(clip->vpath);
    clip->play(clip->vname);
    clip->setPosition(point);
    _surfaces.page()->addChild(clip);
    _recording.add(record).addPath(point.x(), point.y());
    _recording.dropPending();
    RecorderSettings::workMode = MouseAction::ACTION_CANCLE;
}

void VideoTool::clipChanged(const Event& event) {
    auto& clip = static_cast<MyVideo&>(*event.currentTarget());
    if (clip.Evts == "move" || clip.Evts == "scale") {
        // The file keeps whole pixels, so the clip stands and shows on those that replay.
        const QSizeF size = clip.getScaleSize();
        clip.setScaleSize(wholePart(size.width()), wholePart(size.height()));
        clip.setPosition(wholePart(clip.position()));
    }
    // Read only after the rounding above, so that the record gets the same numbers as the clip. A
    // move to 40, 60 goes on as 40_60, and control takes it apart by position.
    const auto [subCode, numbers] = lastChangeOf(clip);
    QStringList values;
    for (const double number : numbers) values << numberText(number);
    control(clip.id, subCode, values.join(u'_'));
}

void VideoTool::control(int id, uint32_t subCode, const QString& values) {
    _recording.dropPending();
    RecorderSettings::workMode = MouseAction::ACTION_CANCLE;
    const auto isTheClip = [id](const auto& child) { return as<MyVideo>(child) && as<MyVideo>(child)->id == id; };
    // A clip that is not on the page gets no change record, but by then the pending record and the
    // mode have been given up all the same.
    if (std::ranges::none_of(_surfaces.page()->children(), isTheClip)) return;

    MouseAction& record = _recording.add(MouseAction::ACTION_CTRLVIDEO);
    record.writeShort(id);
    record.writeInt(subCode);
    // A seek writes its time as a float after the sub-code. The 2 numbers of a move or the 4 of a
    // scale go in as points instead, and other sub-codes add neither.
    if (subCode == MouseAction::ACTION_CTRLVIDEO_SEEK) record.writeFloat(toNumber(values));
    for (int index = 0; index < pathLengthOf(subCode); ++index)
        record.addPoint(wholePart(toNumber(values.section(u'_', index, index))));
}

}  // namespace melvix::recorder

/*
 * Plays a row of frames from one sheet by copying the current frame into `_picture`. `setSrc`
 * loads the description, then the sheet, and `takeSheet` hands both to `setupResAndJson`, which
 * starts the cycle. From then on `step` derives the frame from the time passed, not from the
 * number of ticks, so a slow display skips frames instead of slowing down. `draw` only applies the
 * zoom.
 */
#include "panelkit/VxSwf.h"

#include "net/loader/newer/StepLoader.h"
#include "platform/core/Clock.h"
#include "platform/core/Json.h"
#include "platform/core/Limits.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"

namespace melvix::panelkit {

namespace {

constexpr double HANDLE_SIDE = 40;
constexpr double HANDLE_ALPHA = 0.5;

int wholeOf(const QJsonValue& value) {
    return toInt32(jsonNumber(value));
}

void logMissing(const QString& file) {
    debugLog("VxSwf", "无法加载素材： " + loggable(file));
}

}  // namespace

void VxSwf::setSrc(const QString& src) {
    _src = src;
    const auto arrived = latestOnly([this](const net::Resource& file) {
        if (!file) return logMissing(_src + ".json");
        // The running animation reads `_description`, not this text, so it is not disturbed before
        // the new sheet arrives.
        _json = file.text();
        loadSheet();
    });
    auto& loader = net::newer::StepLoader::me();
    loader.addLoad(src + ".json", {this, [arrived](const net::Resource& file) { arrived(file); }}, true,
                   loader.TYPE_STRING);
}

void VxSwf::loadSheet() {
    requestPicture(projectPath() + _src + ".png", latestOnly([this](const Ref<BitmapData>& sheet) {
                       sheet ? takeSheet(sheet) : logMissing(_src + ".png");
                   }));
}

void VxSwf::takeSheet(const Ref<BitmapData>& sheet) {
    _sheet = sheet;
    // Without a description the sheet is just kept and COMPLETE is still sent; a description that
    // fails sends nothing.
    if (_json && !setupResAndJson(sheet, *_json)) return;
    invalidate();
    dispatch(Event::COMPLETE);
}

bool VxSwf::setupResAndJson(const Ref<BitmapData>& res, const QString& jsonData) {
    // The old animation is stopped and removed before any check, so that a false result leaves no
    // frame showing.
    off(Event::ENTER_FRAME, this, &VxSwf::step);
    removeChild(_picture);
    _sheet = res;
    _json = jsonData;
    const auto json = parseJson(jsonData.toUtf8());
    if (!json) debugLog("VxSwf", "角色素材" + loggable(_src) + "所需要的配置文件格式不正确。");
    if (!json || !res) return false;

    const QJsonValue& keys = *json;
    _description = {
        {wholeOf(keys["FrameWidth"]), wholeOf(keys["FrameHeight"])}, wholeOf(keys["Frame"]), wholeOf(keys["Time"])};
    if (keys["uv"].isArray()) _description.uv = keys["uv"].toArray();
    showFrame(0);
    // The first frame is the test of the description: a size that no picture can have yields no
    // bitmap.
    if (!_picture->bitmapData()) return false;

    // The lowest place keeps the drag handle above the picture.
    addChildAt(_picture, 0);
    _cycleStart = Clock::now();
    // Requiring a positive time also keeps `step` from dividing by 0. A single frame needs no
    // steps.
    if (_description.frameMs > 0 && _description.frameCount > 1) on(Event::ENTER_FRAME, this, &VxSwf::step);
    return true;
}

void VxSwf::step() {
    // With 4 frames of 100 ms, 250 ms gives frame 2. At 400 ms the index would be 4, so the cycle
    // starts again at frame 0, counted from now.
    qint64 index = (Clock::now() - _cycleStart) / _description.frameMs;
    if (index >= _description.frameCount) {
        index = 0;
        _cycleStart = Clock::now();
    }
    if (index != _index) showFrame(int(index));
}

void VxSwf::showFrame(int index) {
    _index = index;
    QSize size = _description.frameSize;
    if (_description.uv) {
        const QJsonValue entry = index < _description.uv->size() ? _description.uv->at(index) : QJsonValue();
        size = {wholeOf(entry["width"]), wholeOf(entry["height"])};
    }
    // Frames are spaced by the common frame width even when `uv` gives them their own sizes: with
    // a width of 64, frame 3 starts at 192. The product is 64-bit so that large values are clamped
    // to the sheet rather than overflow.
    const int left = int(std::clamp<qint64>(qint64(index) * _description.frameSize.width(), 0, _sheet->width()));
    const bool possible = limits::fitsPicture(size.width(), size.height());
    _picture->setBitmapData(possible ? _sheet->copy({QPoint(left, 0), size}) : nullptr);
}

void VxSwf::setZoom(double zoom) {
    if (std::exchange(_zoom, zoom) != zoom) invalidate();
}

void VxSwf::draw() {
    setScale(_zoom, _zoom);
    dispatch(Event::CHANGE);
}

void VxSwf::setEditorMode() {
    if (_dragHandle) return;
    _dragHandle = emplaceChild<Shape>();
    Graphics& pen = _dragHandle->graphics().beginFill(Rgb(Clock::random() * panelkit_core::WHITE), HANDLE_ALPHA);
    // The handle is centred on the origin, from -20 to 20 both ways.
    pen.drawRect(-HANDLE_SIDE / 2, -HANDLE_SIDE / 2, HANDLE_SIDE, HANDLE_SIDE).endFill();
}

panelkit_core::WrittenElement VxSwf::describe() {
    return placedElement("VxSwf").skin("src", _src).number("zoom", _zoom);
}

}  // namespace melvix::panelkit

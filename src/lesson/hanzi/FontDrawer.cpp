/*
 * Puts the writing of one character on display: the grid in the drawer's own graphics, the ink in
 * one child and the stroke outlines above it in another. Taking a description builds a fresh
 * `FontData` and hands its process the callbacks, sound path and stilled state held here, so these
 * may be set before data arrives. The writing calls then pass on to that process, which draws into
 * `_writing`.
 */
#include "lesson/hanzi/FontDrawer.h"

#include "lesson/hanzi/FontData.h"
#include "platform/core/Log.h"
#include "platform/io/Fetch.h"

namespace melvix::lesson {
namespace {

void drawGrid(Graphics& g, const QRectF& square, Rgb color) {
    // With the corner (80, 30) and a side of 300, the middle is (230, 180), where the cross and
    // both diagonals meet.
    const QPointF middle = square.center();
    g.lineStyle(2, color).drawRect(square.x(), square.y(), square.width(), square.height());
    g.lineStyle(1, color).moveTo(middle.x(), square.top()).lineTo(middle.x(), square.bottom());
    g.moveTo(square.left(), middle.y()).lineTo(square.right(), middle.y());
    g.moveTo(square.topLeft()).lineTo(square.bottomRight());
    g.moveTo(square.topRight()).lineTo(square.bottomLeft());
}

}  // namespace

FontDrawer::FontDrawer(int32_t color) {
    if (color != -1) drawGrid(graphics(), {GRID_CORNER, QSizeF(SIZE, SIZE)}, Rgb(color));
    addChild(_writing);
    addChild(_outline);
    on(Event::REMOVED_FROM_STAGE, this, &FontDrawer::stop);
}

FontDrawer::~FontDrawer() = default;

Result<> FontDrawer::initData(const QString& data) {
    const auto description = Xml::parse(data);
    return description ? initData(*description) : description.failure();
}

Result<> FontDrawer::initData(const Xml& description) {
    if (description.isNull()) return Failure{"no stroke description"};
    // `onLoaded` or a listener may let go of the drawer; this reference keeps it alive until the
    // method returns.
    const auto self = refOf(this);
    _writing->removeChildren();
    _data = make<FontData>();
    _data->format(description);
    _data->drawLine(*_outline);

    FontWritePorcessData& process = *_data->writePorcess();
    process.setBHTyper([this](uint32_t type) {
        soundType = int(type);
        dispatch(SOUND_EVENT);
    });
    process.setComplete([this] { dispatch(Event::COMPLETE); });
    process.setSoundPath(_soundPath, _soundExtension);
    // Comes before the remembered step, so that a stilled drawer shows the earlier strokes at once
    // but lets the next one wait.
    process.still(_stilled);
    // Emptied as it is read, so a remembered step is used once. 0 counts as none: a step of 0
    // asked for without data starts nothing here.
    if (const uint32_t step = std::exchange(_pendingStep, 0)) writeStep(false, step);
    if (const auto onLoaded = std::exchange(_onLoaded, {})) onLoaded();
    return {};
}

void FontDrawer::initURL(const QString& url, Action onLoaded) {
    _onLoaded = std::move(onLoaded);
    Fetch::start(this, url, [this, url](Result<QByteArray> body) {
        const Result<> taken = body ? initData(QString::fromUtf8(*body)) : body.failure();
        if (!taken) debugLog("FontDrawer", "no stroke description in " + loggable(url) + ": " + taken.error());
    });
}

void FontDrawer::setSoundPath(const QString& path, const QString& type) {
    _soundPath = path;
    _soundExtension = type;
    if (_data) _data->writePorcess()->setSoundPath(path, type);
}

void FontDrawer::autoWrite() {
    if (_data) _data->writePorcess()->draw(_writing);
}

void FontDrawer::writeStep(bool reset, uint32_t step) {
    if (!_data) {
        _pendingStep = step;
        return;
    }
    // A listener to the strokes that are caught up may drop either.
    const auto self = refOf(this);
    const auto data = _data;
    if (reset) data->writePorcess()->reset();
    data->writePorcess()->drawStep(_writing, step);
}

void FontDrawer::writeAsBy(const std::vector<FontWritePorcessData::Request>& requests, double now) {
    const auto self = refOf(this);
    if (const auto data = _data) data->writePorcess()->writeAsBy(_writing, requests, now);
}

bool FontDrawer::running() const {
    return _data && _data->writePorcess()->running();
}

void FontDrawer::still(bool stilled) {
    _stilled = stilled;
    if (_data) _data->writePorcess()->still(stilled);
}

uint32_t FontDrawer::playStep() const {
    return _data ? _data->writePorcess()->playStep() : 0;
}

void FontDrawer::stop() {
    if (_data) _data->writePorcess()->stop();
}

}  // namespace melvix::lesson

/*
 * Makes the eraser, the teacher's pointer, the remark and the character panel on first need and
 * then reuses them, while a pupil gets a new pointer on each call. `_scale` is read when a pointer
 * or the panel is made and when a remark opens, so it has to be set before that: a later change
 * leaves existing pointers and the panel as they are. Remarks go into the board content, the panel
 * goes straight onto the board, and cursors are handed back for the caller to place.
 */
#include "classroom/board/Overlays.h"

#include "classroom/Channel.h"
#include "classroom/panes/HanziComponent.h"
#include "classroom/panes/StuGun.h"
#include "classroom/tools/HanziWriter.h"
#include "classroom/tools/ToolShower.h"
#include "lesson/props/BanCa.h"

namespace melvix::classroom {
namespace {

constexpr QPointF REMARK_PLACE(400, 270);
constexpr double REMARK_START_SCALE = 0.2;

}  // namespace

Ref<Sprite> Overlays::createBanca() {
    if (!_banca) {
        const auto picture = make<lesson::BanCa>();
        _banca = make<Sprite>();
        _banca->graphics().beginBitmapFill(picture, {}, false, true);
        _banca->graphics().drawRect(0, 0, picture->width(), picture->height()).endFill();
    }
    return _banca;
}

Ref<Sprite> Overlays::pointerOf(uint32_t uid) {
    return uid == _onlineData->teacherID ? createGan() : createStuGan(uid);
}

Ref<Sprite> Overlays::createGan() {
    if (!_gan) (_gan = make<lesson::TeachGun>())->setScale(_scale.x(), _scale.y());
    return _gan;
}

// A pupil missing from the roster gets the placeholder name, which is set once here and stays on
// this pointer.
Ref<Sprite> Overlays::createStuGan(uint32_t uid) {
    const auto pupil = _onlineData->getStu(uid);
    const auto pointer = make<StuGun>();
    pointer->setUsername(pupil ? pupil->uname : "正在获取...");
    pointer->setScale(_scale.x(), _scale.y());
    // The old pointer goes before the new one is entered; the other way round, this call would
    // take out the new one. A uid of 0 is not entered, so `stopSomebody` cannot find that pointer
    // later.
    stopSomebody(uid);
    if (uid > 0) _stuGanList[uid] = pointer;
    return pointer;
}

void Overlays::stopSomebody(uint32_t uid) {
    // `extract` takes the entry out of the map but keeps the pointer alive until this method
    // returns, so it can still be hidden and detached.
    const auto entry = _stuGanList.extract(uid);
    if (!entry) return;
    entry.mapped()->setVisible(false);  // for good: its gesture may have points left
    entry.mapped()->removeFromParent();
}

void Overlays::openRemark(const QString& title, const QString& content, QPointF point,
                          const RemarkBorad::Reply& reply) {
    if (!_remarkBoard) _remarkBoard = make<RemarkBorad>();
    _remarkBoard->setPosition(point);
    // The remark starts at the given point at a fifth of its size, and `moveTo` then takes it to
    // its fixed place and to the full scale.
    _remarkBoard->setScale(REMARK_START_SCALE, REMARK_START_SCALE);
    _remarkBoard->showLine(point.x(), point.y());
    _remarkBoard->moveTo(REMARK_PLACE.x(), REMARK_PLACE.y(), _scale.x(), _scale.y());
    _remarkBoard->showRemark(title, content, reply);
    _layers.boardContent().addChild(_remarkBoard);
}

void Overlays::openReply(const RemarkBorad::Reply& reply) {
    if (_remarkBoard) _remarkBoard->showReply(reply);
}

void Overlays::closeRemark() {
    if (_remarkBoard) _remarkBoard->closeRemark();
}

void Overlays::makeHanziComponent() {
    const auto panel = _hanziComponent = make<HanziComponent>();
    panel->ZhubiFunction = guard([this] { drawHanziValue(HANZI_STEP, 0, false); });
    panel->LianbiFunction = guard([this] { drawHanziValue(HANZI_WHOLE, 0, false); });
    panel->setScale(_scale.x(), _scale.y());
    panel->setPosition(panelkit_core::halved(_layers.size().width() - panel->width() * _scale.x()),
                       panelkit_core::halved(_layers.size().height() - panel->height() * _scale.y()));
}

void Overlays::openHanziComponent(bool open) {
    if (open && !_hanziComponent) makeHanziComponent();
    if (!_hanziComponent) return;
    // This comes before the panel is opened or closed. `drawHanzi` relies on it and adds its
    // character after opening; added earlier, that character would be removed here.
    _hanziComponent->removeHanzi();
    open ? void(_board.addChild(_hanziComponent)) : _hanziComponent->removeMe();
}

void Overlays::drawHanzi(const Ref<ToolShower>& renderer, const QString& hanzi, QPointF place, int borderColor) {
    const QPointF flush = -lesson::FontDrawer::GRID_CORNER;
    // A coordinate of 0 means that no place was given, and each axis is judged alone: (0, 30)
    // keeps its 30 and takes only x from `flush`.
    place = {place.x() == 0 ? flush.x() : place.x(), place.y() == 0 ? flush.y() : place.y()};
    renderer->drawHanzi(hanzi, place, borderColor, "VARired/", ".mp3");
    openHanziComponent(true);
    _hanziComponent->addHanzi(renderer);
}

void Overlays::drawHanziValue(int type, int step, bool isTeacher) {
    // The message appears even when no character is showing; the command itself then has nothing
    // to act on and is dropped.
    if (type == HANZI_FREE_CHOICE) application().showMsg("老师已允许各自选择汉字的书写方式（逐笔/连笔）！");
    const auto character = _hanziComponent ? as<ToolShower>(_hanziComponent->getHanzi()) : nullptr;
    if (character) character->drawHanziValue(type, step, isTeacher);
}

void Overlays::dispose() {
    if (const auto remark = std::exchange(_remarkBoard, nullptr)) remark->dispose();
    openHanziComponent(false);
    _stuGanList.clear();
    _banca = _gan = nullptr;
}

}  // namespace melvix::classroom

/*
 * Shows a lesson or live class as a tile and recycles tiles through a pool. The layout may arrive
 * after the tile has been filled, so data and recommendation are kept in fields and shown by
 * `built`; once it is there, they show at once. A returned tile is emptied and detached but keeps
 * its layout for the next borrower.
 */
#include "shell/main/ClassViewBox.h"

#include "platform/display/Animated.h"
#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {
namespace {

const QString NO_PICTURE = "ui/vxui/default_bg.png";
constexpr QSizeF PICTURE(360, 130);
constexpr double FADE_IN_SECONDS = 0.6;

std::vector<Ref<ClassViewBox>>& pool() {
    static auto& idle = *new std::vector<Ref<ClassViewBox>>;
    return idle;
}

}  // namespace

Ref<ClassViewBox> ClassViewBox::borrowObject() {
    if (pool().empty()) return make<ClassViewBox>();
    auto tile = std::move(pool().back());
    pool().pop_back();
    tile->_pooled = false;
    return tile;
}

void ClassViewBox::returnObject(const Ref<ClassViewBox>& tile) {
    // Tests and marks in one step. A tile pooled twice would be lent to two borrowers at once.
    if (!tile || std::exchange(tile->_pooled, true)) return;
    pool().push_back(tile);
    tile->dispose();
}

ClassViewBox::ClassViewBox() : LayoutScreen(372, 210) {
    setMouseChildren(false);
    setButtonMode(true);
    bindField("logoImg", _logoImg);
    bindField("recommendLogo", _recommendLogo);
    bindField("titleT", _titleT);
    bindField("nicknameT", _nicknameT);
    bindFly(_flyX, _flyY);
}

void ClassViewBox::created() {
    loadLayout("classviewbox", [this] { built(); });
}

void ClassViewBox::built() {
    _loaded = true;
    if (_logoImg) {
        // Covers come in any size.
        _logoImg->setZoomMode(panelkit::VxBitmap::ZOOM_FIX);
        _logoImg->setSize(PICTURE.width(), PICTURE.height());
    }
    showData();
    setRecommend(_recommend);
    // Owned by the tile and not by `_borrower`, so it outlasts a stay in the pool.
    on(TouchEvent::TOUCH_TAP, this, [this] { dispatch(Event::SELECT); });
    setAlpha(0);
    Tween::start(this, FADE_IN_SECONDS).to(animated::alpha, 1);
}

void ClassViewBox::setData(Ref<OnlineData> record) {
    _data = std::move(record);
    if (_loaded) showData();
}

void ClassViewBox::showData() {
    showText(_titleT, _data ? _data->classTitle : QString());
    showText(_nicknameT, _data ? "主讲人：" + _data->teacherWithAddress() : QString());
    if (!_logoImg) return;

    // A live class gets the picture of its subject, or that of a blank record when there is no
    // data; a lesson gets its own cover from the resource server.
    if (type == TYPE_ONLINE) return _logoImg->setSrc(_data ? _data->subjectPicture() : OnlineData().subjectPicture());
    _logoImg->setSrc(_data ? MelvixOnline::me().onlineResource + '/' + _data->skin : NO_PICTURE);
}

void ClassViewBox::setRecommend(bool recommend) {
    _recommend = recommend;
    if (_recommendLogo) _recommendLogo->setVisible(recommend);
}

void ClassViewBox::addEventListener(EventName type, Listener listener) {
    // Makes `_borrower` the owner, so that `dispose` can drop these listeners without knowing
    // them. Otherwise a former borrower would still hear taps on a tile lent to someone else.
    if (type == Event::SELECT) listener = Listener::of<Event>(&_borrower, listener, listener.options());
    LayoutScreen::addEventListener(type, std::move(listener));
}

// `type` and the recommendation keep their values, so a borrower has to set both.
void ClassViewBox::dispose() {
    _borrower.cancelCallbacks();
    password.clear();
    setData(nullptr);
    removeMe();
}

void ClassViewBox::unsetup() {
    // With the picture let go first, the `showData` that `dispose` sets off returns before it
    // loads the default one.
    _logoImg.reset();
    _titleT.reset();
    dispose();
}

}  // namespace melvix::shell

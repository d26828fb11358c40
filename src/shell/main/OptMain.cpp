/*
 * Slides the view of the chosen tab in from the right while the current one leaves to the left.
 * The Home, Category and Lessons views are kept and come back as they were, while Live and Mine
 * are built afresh on each visit. Categories and searches reach the Lessons tab through
 * _optMainPlayType and _optMainPlayKey, which showLessons compares with the view it has. A view
 * that is replaced while on display is ended only after its slide.
 */
#include "shell/main/OptMain.h"

#include "platform/display/Animated.h"

namespace melvix::shell {
namespace {

constexpr QRectF CONTENT_AREA(0, 72, 750, 1050);
constexpr double SLIDE_SECONDS = 0.4;
// Colours are multiplied by 0 and raised by 0x77, so a red of 200 becomes 200 * 0 + 119, like
// every other; alpha is kept, and with it the button's outline.
constexpr ColorTransform GREYED{{0, 0, 0, 1}, {0x77, 0x77, 0x77, 0}};

}  // namespace

OptMain::OptMain() : LayoutScreen(750, 1250), _content(emplaceChild<Sprite>()) {
    _content->setY(CONTENT_AREA.top());
    bindField("logoImg", _logoImg);
    bindField("headbg", _headbg);
    bindField("bottombg", _bottombg);
    bindField("searchBg", _searchBg);
    bindField("searchBtn", _searchBtn);
    bindField("searchT", _searchT);
    // The names stand in the order of Tab: index 3, "onlineBtn", is the LIVE button.
    const char* buttonNames[] = {"homeBtn", "typeBtn", "playBtn", "onlineBtn", "mineBtn"};
    for (int tab = 0; tab < TAB_COUNT; ++tab) bindField(buttonNames[tab], _buttons[tab]);
}

void OptMain::created() {
    loadLayout("optmain", [this] { built(); });
}

void OptMain::built() {
    for (const Ref<Sprite>& part : std::initializer_list<Ref<Sprite>>{_searchBg, _searchBtn, _searchT}) {
        if (part) part->setVisible(false);
    }
    // show() resets the scroller, so it must exist before showHome. It is given a function and not
    // a view because _opt changes with each tab.
    _scroller.emplace(*_content, CONTENT_AREA, [this] { return _opt.get(); });
    showHome();

    const auto onTap = [this](const Ref<Sprite>& button, void (OptMain::*handler)()) {
        if (!button) return;
        button->setButtonMode(true);
        button->on(TouchEvent::TOUCH_TAP, this, handler);
    };
    onTap(_logoImg, &OptMain::renewHome);
    onTap(_buttons[HOME], &OptMain::showHome);
    onTap(_buttons[CATEGORY], &OptMain::showCategories);
    onTap(_buttons[LESSONS], &OptMain::showLessons);
    onTap(_buttons[LIVE], &OptMain::showLive);
    onTap(_buttons[MINE], &OptMain::showMine);
}

void OptMain::showHome() {
    if (!_optMainHome) {
        _optMainHome = make<OptMainHome>();
        _optMainHome->on(OptMainHome::SEARCH, this, &OptMain::search);
        _optMainHome->on(OptMainHome::PLAY_MORE, this, &OptMain::showLessons);
    }
    show(HOME, _optMainHome);
}

void OptMain::renewHome() {
    // The former home may still be sliding out. Its events would reach search(), which reads the
    // key of the new home.
    if (_optMainHome) _optMainHome->off(this);
    replace(_optMainHome, {});
    showHome();
}

void OptMain::showCategories() {
    if (!_optMainType) {
        _optMainType = make<OptMainType>();
        _optMainType->on(Event::SELECT, this, [this] {
            _optMainPlayType = _optMainType->type;
            showLessons();
        });
    }
    show(CATEGORY, _optMainType);
}

void OptMain::showLessons() {
    if (!_optMainPlay || _optMainPlay->type() != _optMainPlayType || _optMainPlay->key() != _optMainPlayKey) {
        replace(_optMainPlay, make<OptMainPlay>(_optMainPlayType, _optMainPlayKey));
    }
    show(LESSONS, _optMainPlay);
}

void OptMain::showLive() {
    // The new view uses the same connection, and the former one would close it in its unsetup if
    // it still owned it.
    if (_optMainOline) _optMainOline->handOver();
    replace(_optMainOline, make<OptMainOnline>());
    show(LIVE, _optMainOline);
}

void OptMain::showMine() {
    replace(_optMainMine, make<OptMainMine>());
    show(MINE, _optMainMine);
}

void OptMain::search() {
    const QString key = _optMainHome->searchKey();
    if (_searchT) _searchT->setText(key);
    if (key == OptMainHome::SEARCH_PROMPT) return;
    _optMainPlayType = 0;
    _optMainPlayKey = key;
    showLessons();
    // The keyword serves one search. At the next tap on the Lessons tab the view's key differs
    // from the empty one, so a list without a keyword is built.
    _optMainPlayKey.clear();
}

template <class View>
void OptMain::replace(Ref<View>& kept, Ref<View> view) {
    const auto former = std::exchange(kept, std::move(view));
    // A view that has a parent is still on display. When its slide ends, slideOut finds that it is
    // no longer kept and ends it then.
    if (former && !former->parent()) former->unsetup();
}

void OptMain::show(Tab tab, const Ref<TabView>& view) {
    if (_opt) slideOut(_opt);
    _opt = view;
    _scroller->reset();
    lightButton(tab);
    view->setX(CONTENT_AREA.width());
    _content->addChild(view);
    Tween::start(view.get(), SLIDE_SECONDS).to(animated::x, 0);
}

void OptMain::slideOut(const Ref<TabView>& view) {
    Tween::start(view.get(), SLIDE_SECONDS)
        .to(animated::x, -CONTENT_AREA.width())
        .onComplete(this, [this, gone = view.get()] {
            // Judged when the slide ends, since the view may have been replaced in the meantime.
            const bool comesBack =
                gone == _optMainHome.get() || gone == _optMainType.get() || gone == _optMainPlay.get();
            comesBack ? gone->removeMe() : gone->unsetup();
        });
}

void OptMain::lightButton(Tab tab) {
    for (const auto& button : _buttons) {
        if (button) button->setColorTransform(button == _buttons[tab] ? ColorTransform() : GREYED);
    }
}

void OptMain::update() {
    if (_opt) _opt->update();
}

void OptMain::unsetup() {
    // Leaving the parent may drop the last other reference; this one keeps the screen alive to the
    // end of the method.
    const auto self = refOf(this);
    removeFromParent();
    cancelCallbacks();
    _opt.reset();
    for (const auto& view : _content->children()) as<TabView>(view)->unsetup();
    replace(_optMainHome, {});
    replace(_optMainType, {});
    replace(_optMainPlay, {});
    replace(_optMainOline, {});
    replace(_optMainMine, {});
}

}  // namespace melvix::shell

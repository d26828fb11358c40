/*
 * Builds the Home tab once its layout has arrived: built() puts up the carousel, borrows two
 * tiles, starts the search and wires the controls. The first lessons that come fill the grid and
 * also supply the two recommended tiles. The search and "more" controls flash and then send SEARCH
 * or PLAY_MORE; the listener fetches the keyword itself with searchKey().
 */
#include "shell/main/OptMainHome.h"

#include "panelkit/VxComponent.h"
#include "platform/core/Clock.h"
#include "platform/display/Animated.h"

namespace melvix::shell {
namespace {

constexpr QSize CAROUSEL(750, 509);
constexpr int CAROUSEL_PICTURES = 5;
constexpr double CAROUSEL_GAP = 2;
constexpr double RECOMMENDED_PITCH = 378;
constexpr double GRID_TOP = 320;
constexpr int LESSONS_SHOWN = 20;
constexpr double FLASH_SECONDS = 0.1;

}  // namespace

OptMainHome::OptMainHome()
    : LessonListView(750, 618), _grid(*_layoutContent, ClassViewBox::TYPE_RECORD, lessonOpening(), GRID_TOP) {}

void OptMainHome::created() {
    panelkit::VxComponent::getComponentByURL(layoutPath("optmainhome"), _layoutContent.get(),
                                             guard([this] { built(); }));
}

void OptMainHome::built() {
    addCarousel();
    // The two tiles stand at x 0 and 378. They get their data and join the display in
    // recommendFrom, so their places stay empty until lessons arrive.
    for (const int column : {0, 1}) {
        const auto& tile = _recommended.emplace_back(_grid.borrowTile());
        tile->setRecommend(true);
        tile->setPosition(RECOMMENDED_PITCH * column, 0);
    }
    // The content starts at y 509 + 2 = 511. Having a parent is also the sign by which
    // askAgainWhenEmpty knows that the layout is built.
    addChild(_layoutContent)->setY(CAROUSEL.height() + CAROUSEL_GAP);
    startSearch(LESSONS_SHOWN, 1);
    wireSearchBar();
    wireMoreButton();
}

void OptMainHome::addCarousel() {
    _carousel = emplaceChild<ScrollImages>(CAROUSEL.width(), CAROUSEL.height());
    for (int picture = 1; picture <= CAROUSEL_PICTURES; ++picture) {
        _carousel->addItem(QString("ui/background/scroll_%1.jpg").arg(picture), {});
    }
    _carousel->showItem(0);
}

void OptMainHome::wireSearchBar() {
    if (const auto ground = _layoutContent->getChildByName("searchBg")) ground->setAlpha(0.8);
    if ((_searchBtn = _layoutContent->getChildByName("searchBtn"))) {
        _searchBtn->setAlpha(0.8);
        _searchBtn->on(TouchEvent::TOUCH_TAP, this, &OptMainHome::pressSearch);
    }
    _searchT = as<panelkit::VxText>(_layoutContent->getChildByName("searchT"));
    if (!_searchT) return;

    _searchT->setAlpha(0.6);
    _searchT->on(TouchEvent::TOUCH_TAP, this, [this] {
        // Clears the prompt alone; a keyword the pupil has typed survives another tap.
        if (searchKey() == SEARCH_PROMPT) _searchT->setText({});
    });
    _searchT->on(KeyEvent::KEY_DOWN, this, [this](KeyEvent& event) {
        if (event.keyCode == key::ENTER) pressSearch();
    });
}

void OptMainHome::wireMoreButton() {
    const auto more = _layoutContent->getChildByName("player_more");
    if (!more) return;
    // The handler is stored on the button, so it takes a plain pointer: a Ref would make the
    // button keep itself alive.
    more->on(TouchEvent::TOUCH_TAP, this,
             [this, button = more.get()] { flash(refOf(button), [this] { dispatch(PLAY_MORE); }); });
}

void OptMainHome::pressSearch() {
    // An empty field or an untouched prompt still flashes the button but sends nothing.
    const bool wanted = !searchKey().isEmpty() && searchKey() != SEARCH_PROMPT;
    flash(_searchBtn, [this, wanted] {
        if (wanted) dispatch(SEARCH);
    });
}

void OptMainHome::flash(const Ref<DisplayObject>& button, Action then) {
    // With no button to animate the action runs at once, so Enter still searches in a layout that
    // lacks "searchBtn".
    if (!button) return then();
    button->setAlpha(1);
    Tween::start(button.get(), FLASH_SECONDS)
        .to(animated::alpha, 0.4)
        .onComplete(this, [button = button.get(), then = std::move(then)] {
            button->setAlpha(1);
            then();
        });
}

void OptMainHome::startSearch(int ps, int page) {
    search({.page = page, .rows = ps}, [this](const Lessons& lessons) { showLessons(lessons); });
}

void OptMainHome::askAgainWhenEmpty() {
    // Before the layout is built a pull must not search, because built() starts the first search
    // itself.
    if (_grid.isEmpty() && _layoutContent->parent()) startSearch(LESSONS_SHOWN, 1);
}

void OptMainHome::showLessons(const Lessons& lessons) {
    _grid.append(lessons);
    // The exchange stands last, so the flag is set only when there are both lessons and tiles. An
    // empty first reply leaves the choice to a later one.
    if (!lessons.empty() && !_recommended.empty() && !std::exchange(_recommendationsChosen, true))
        recommendFrom(lessons);
}

// The caller has checked that there are lessons and tiles; a count of 0 would make the fmod below
// give NaN.
void OptMainHome::recommendFrom(const Lessons& lessons) {
    const auto count = double(lessons.size());
    const double first = std::floor(Clock::random() * count);
    const double second = std::fmod(first + Clock::random() * (count - 1), count);
    _layoutContent->addChild(_recommended[0])->setData(lessons[size_t(first)]);
    _layoutContent->addChild(_recommended[1])->setData(lessons[size_t(second)]);
}

void OptMainHome::unsetup() {
    if (const auto carousel = std::exchange(_carousel, nullptr)) carousel->unsetup();
    _layoutContent->removeFromParent();
    cleanList();
    _recommended.clear();
    LessonListView::unsetup();
}

}  // namespace melvix::shell

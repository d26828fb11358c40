#pragma once

#include "shell/main/LessonListView.h"
#include "shell/main/ScrollImages.h"

namespace melvix::shell {

/// The Home tab: the carousel, two recommended lessons, the search bar and the first page of all lessons.
class OptMainHome : public LessonListView {
public:
    static constexpr EventType<Event> SEARCH{"search"};
    static constexpr EventType<Event> PLAY_MORE{"playmore"};
    /// What a search field shows until it is tapped.
    static inline const QString SEARCH_PROMPT = "请输入关键字";

    OptMainHome();

    void startSearch(int ps, int page);
    QString searchKey() const { return _searchT ? _searchT->text() : QString(); }
    void cleanList() { _grid.release(); }
    const TileGrid& grid() const { return _grid; }
    /// The tiles follow the content as it moves.
    void update() override { _grid.follow(); }
    void move() override {
        TabView::move();
        _grid.follow();
    }
    void dispose() { removeMe(); }
    void unsetup() override;
    /// A pull asks again for lessons that could not be had.
    void updateUp() override { askAgainWhenEmpty(); }
    void updateDown() override { askAgainWhenEmpty(); }

protected:
    void created() override;

private:
    void built();
    void addCarousel();
    void wireSearchBar();
    void wireMoreButton();
    void pressSearch();
    void flash(const Ref<DisplayObject>& button, Action then);
    void showLessons(const Lessons& lessons);
    void askAgainWhenEmpty();
    void recommendFrom(const Lessons& lessons);

    Ref<Sprite> _layoutContent = make<Sprite>();
    Ref<ScrollImages> _carousel;
    Ref<DisplayObject> _searchBtn;
    Ref<panelkit::VxText> _searchT;
    TileGrid _grid;
    std::vector<Ref<ClassViewBox>> _recommended;
    bool _recommendationsChosen = false;
};

}  // namespace melvix::shell

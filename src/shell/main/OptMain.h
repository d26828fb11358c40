#pragma once

#include "shell/main/ContentScroller.h"
#include "shell/main/OptMainHome.h"
#include "shell/main/OptMainMine.h"
#include "shell/main/OptMainOnline.h"
#include "shell/main/OptMainPlay.h"
#include "shell/main/OptMainType.h"

namespace melvix::shell {

/// The main screen: a header, five tabs, and between them the scrolling view of the current tab.
class OptMain : public LayoutScreen {
public:
    OptMain();

    void update();
    void dispose() { removeFromParent(); }
    /// Ends the screen with all its views.
    void unsetup();

protected:
    void created() override;

private:
    enum Tab { HOME, CATEGORY, LESSONS, LIVE, MINE, TAB_COUNT };

    void built();
    void showHome();
    void renewHome();
    void showCategories();
    void showLessons();
    void showLive();
    void showMine();
    void search();

    /// Puts `view` in the place of a kept one, which ends now or when it has slid out.
    template <class View>
    void replace(Ref<View>& kept, Ref<View> view);
    void show(Tab tab, const Ref<TabView>& view);
    void slideOut(const Ref<TabView>& view);
    void lightButton(Tab tab);

    Ref<Sprite> _content;
    std::optional<ContentScroller> _scroller;
    Ref<panelkit::VxBitmap> _logoImg;
    Ref<panelkit::VxBitmap> _headbg;
    Ref<panelkit::VxBitmap> _bottombg;
    Ref<panelkit::VxBitmap> _searchBg;
    Ref<panelkit::VxBitmap> _searchBtn;
    Ref<panelkit::VxText> _searchT;
    std::array<Ref<panelkit::VxBitmap>, TAB_COUNT> _buttons;

    Ref<TabView> _opt;  ///< the current view
    Ref<OptMainHome> _optMainHome;
    Ref<OptMainType> _optMainType;
    Ref<OptMainPlay> _optMainPlay;
    Ref<OptMainOnline> _optMainOline;
    Ref<OptMainMine> _optMainMine;
    int _optMainPlayType = 0;  ///< what the Lessons tab is to show next
    QString _optMainPlayKey;
};

}  // namespace melvix::shell

#pragma once

#include "panelkit_old/VxText.h"
#include "shell/controls/LayoutScreen.h"

namespace melvix::shell::stuff {

/// A pager: "page/count" between two buttons and, if asked for, a swipe on the content that it pages.
class SimplePage : public LayoutScreen {
public:
    using Back = std::function<void(int page)>;

    explicit SimplePage(Back back, bool usetouch = false);

    /// Each says whether the page changed.
    bool turnLeft();
    bool turnRight();

    /// The current page, from 1, and the count. Neither setter calls back, and both take 0 for 1.
    int min() const { return _min; }
    void setMin(int page);
    int max() const { return _max; }
    void setMax(int count);
    /// Goes to a page within the count, and calls back.
    void setPage(int page);

    /// Clips `target` to where it is now, by a mask in `parent`. A swipe keeps its position within `lockRect`.
    /// Bind it before the pager reaches the stage.
    void bind(const Ref<Sprite>& target, Container& parent, std::optional<QRectF> lockRect = std::nullopt);
    void dispose();

protected:
    void created() override;

private:
    void turnTo(int page);
    void showPage();
    void listenForSwipes();
    void press();
    void release();

    Back _back;
    int _min = 1;
    int _max = 1;
    Ref<panelkit_old::VxText> _pageText;
    Ref<Sprite> _target;
    std::optional<QRectF> _lockRect;
    std::optional<QPointF> _pressedPosition;
    Object _swiping;
};

}  // namespace melvix::shell::stuff

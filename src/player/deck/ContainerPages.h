#pragma once

#include "player/deck/PageContainer.h"
#include "player/deck/Pages.h"

namespace melvix::player {

/// The pages of a container. They stay encoded, on disk, but for the one that shows, so a long deck takes little
/// memory. They come out one after the other: a page asked for before it is out shows once it is. `Event::CHANGE` tells
/// each page that comes out, and the end of them.
class ContainerPages : public Pages {
public:
    /// `opened` comes once and never inside: as soon as a page can be shown, or with why none can. The deck's bytes
    /// may still be arriving.
    void open(Ref<BytePipe> deck, std::function<void(Result<> outcome)> opened);

    int count() const override { return int(_pages.size()); }
    bool whole() const override { return _whole; }
    void show(int page) override;
    QSizeF nominalSize() const override { return _size; }
    void fitTo(QSizeF size) override;

private:
    void arrive(PageSpool::Span page);
    void empty(qsizetype index);
    void end();
    void display(int page);
    void fitPage();

    Ref<PageSpool> _spool = make<PageSpool>();
    Ref<PageContainer> _unpacking;
    std::vector<PageSpool::Span> _pages;
    QSizeF _size{0, 0};
    int _wanted = 0;  ///< the page asked for last
    int _shown = 0;   ///< 0 for none
    bool _whole = false;
};

}  // namespace melvix::player

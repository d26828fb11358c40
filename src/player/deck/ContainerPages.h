#pragma once

#include <QByteArrayList>

#include "player/deck/Pages.h"

namespace melvix::player {

/// The pages of a container. They stay encoded but for the one that shows, so a long deck takes little memory.
class ContainerPages : public Pages {
public:
    /// At least one page. One that is empty shows nothing.
    explicit ContainerPages(QByteArrayList pages) : _pages(std::move(pages)) {}

    int count() const override { return int(_pages.size()); }
    void show(int page) override;
    QSizeF nominalSize() const override { return _size; }
    void fitTo(QSizeF size) override;

private:
    void fitPage();

    QByteArrayList _pages;
    QSizeF _size{0, 0};
    int _shown = 0;
};

}  // namespace melvix::player

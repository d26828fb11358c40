/*
 * Shows one page of a container while the others are still being unpacked. Each page that comes
 * out leaves only its span here; `display` reads the bytes back from the spool and builds a view
 * of them. `_wanted` keeps the request and `_shown` the number last displayed, which may be of a
 * page that is not out yet.
 */
#include "player/deck/ContainerPages.h"

#include "platform/movie/ContentInfo.h"
#include "platform/movie/EncodedPicture.h"
#include "platform/movie/Movie.h"
#include "platform/movie/swf/MovieFile.h"

namespace melvix::player {
namespace {

Ref<DisplayObject> viewOf(const QByteArray& page) {
    const auto info = ContentInfo::of(page);
    if (info && info->isPicture()) return make<EncodedPicture>(page, info->size);
    const auto file = swf::MovieFile::open(page);
    return file ? make<Movie>(*file) : nullptr;
}

}  // namespace

void ContainerPages::open(Ref<BytePipe> deck, std::function<void(Result<> outcome)> opened) {
    _unpacking = make<PageContainer>();
    _unpacking->open(std::move(deck), _spool,
                     {.out = guard([this](PageSpool::Span page) { arrive(page); }),
                      .emptied = guard([this](qsizetype index) { empty(index); }),
                      .opened = guard(std::move(opened)),
                      .ended = guard([this] { end(); })});
}

void ContainerPages::show(int page) {
    // Kept unclamped: with 3 pages out, `show(7)` displays nothing until the seventh arrives. If
    // the deck ends at 5, `end` asks again and page 5 shows.
    _wanted = page;
    // The inner `max` keeps the bounds in order when there are no pages.
    if (_whole) page = std::clamp(page, 1, std::max(count(), 1));
    if (_shown != page) display(page);
}

void ContainerPages::fitTo(QSizeF size) {
    _size = size;
    fitPage();
}

void ContainerPages::arrive(PageSpool::Span page) {
    _pages.push_back(page);
    // `_shown` may already hold this number with nothing on display, so it is not compared.
    if (_wanted == count()) display(_wanted);
    dispatch(Event::CHANGE);
}

void ContainerPages::empty(qsizetype index) {
    _pages[index] = {};
    // The page may have been displayed before its check failed; displaying it again clears it.
    if (_shown == index + 1) display(_shown);
}

void ContainerPages::end() {
    _whole = true;
    _unpacking.reset();
    if (_wanted > 0) show(_wanted);
    dispatch(Event::CHANGE);
}

void ContainerPages::display(int page) {
    _shown = page;
    removeChildren();
    if (page >= 1 && page <= count()) addChild(viewOf(_spool->read(_pages[page - 1])));
    fitPage();
}

void ContainerPages::fitPage() {
    const auto view = getChildAt(0);
    if (!view || _size.isEmpty()) return;
    view->setWidth(_size.width());
    view->setHeight(_size.height());
}

}  // namespace melvix::player

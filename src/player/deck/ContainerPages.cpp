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

void ContainerPages::show(int page) {
    page = std::clamp(page, 1, count());
    if (std::exchange(_shown, page) == page) return;
    removeChildren();
    addChild(viewOf(_pages[page - 1]));
    fitPage();
}

void ContainerPages::fitTo(QSizeF size) {
    _size = size;
    fitPage();
}

void ContainerPages::fitPage() {
    const auto view = getChildAt(0);
    if (!view || _size.isEmpty()) return;
    view->setWidth(_size.width());
    view->setHeight(_size.height());
}

}  // namespace melvix::player

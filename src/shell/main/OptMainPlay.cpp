/*
 * Loads recorded lessons page by page, counting a page only when it brought lessons.
 */
#include "shell/main/OptMainPlay.h"

#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {

void OptMainPlay::startSearch() {
    search({_type, _key, min + 1, perNumber}, [this](const Lessons& lessons) { showPage(lessons); });
}

void OptMainPlay::showPage(const Lessons& lessons) {
    if (lessons.empty()) return MelvixOnline::me().showMsg(_grid.isEmpty() ? "没有找到课程" : "没有更多的课程了");
    ++min;
    // A page that is not full is the last: after 30 and then 12 lessons min and max are both 2,
    // and updateDown stops asking.
    if (std::ssize(lessons) < perNumber) max = min;
    _grid.append(lessons);
}

void OptMainPlay::updateDown() {
    if (min < max || max == 0) startSearch();
}

void OptMainPlay::updateUp() {
    if (_grid.isEmpty()) startSearch();
}

void OptMainPlay::unsetup() {
    cleanList();
    LessonListView::unsetup();
}

}  // namespace melvix::shell

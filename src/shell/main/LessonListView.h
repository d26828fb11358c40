#pragma once

#include "shell/facade/LessonOpener.h"
#include "shell/main/TabView.h"
#include "shell/main/TileGrid.h"

namespace melvix::shell {

/// A tab that finds recorded lessons with the class cloud's search script, and opens the one that is tapped.
class LessonListView : public TabView {
public:
    void unsetup() override;

protected:
    using Lessons = std::vector<Ref<OnlineData>>;
    struct Query {
        int category = 0;
        QString keyword;
        int page = 1;
        int rows = 0;
    };

    using TabView::TabView;

    /// `found` is not called when the list cannot be had: the pupil is told why, and a pull asks again.
    void search(const Query& query, std::function<void(const Lessons&)> found);
    TileGrid::Selected lessonOpening() { return {this, &LessonListView::open}; }

private:
    void failedToLoad(const QString& cause);
    void open(ClassViewBox& tile);

    CloudRequest _search{this, CloudRequest::Waiting::MaskedQuietly};
    LessonOpener _opener{this};
};

}  // namespace melvix::shell

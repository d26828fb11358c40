#pragma once

#include "shell/main/LessonListView.h"

namespace melvix::shell {

/// The Lessons tab: the lessons of one category and keyword, a further page each time it is pulled past its end.
class OptMainPlay : public LessonListView {
public:
    explicit OptMainPlay(int type = 0, QString key = {}) : _type(type), _key(std::move(key)) {}

    int type() const { return _type; }
    const QString& key() const { return _key; }

    /// Asks for the next page.
    void startSearch();
    void cleanList() { _grid.returnToPool(); }
    void updateDown() override;
    /// A list that shows nothing, as after a failure, is asked for again by a pull from the top as well.
    void updateUp() override;
    const TileGrid& grid() const { return _grid; }
    /// The tiles follow the content as it moves.
    void update() override { _grid.follow(); }
    void move() override {
        TabView::move();
        _grid.follow();
    }
    void unsetup() override;

    int min = 0;  ///< pages loaded
    int max = 0;  ///< the last page, once a short one has shown it
    int perNumber = 30;

protected:
    void created() override { startSearch(); }

private:
    void showPage(const Lessons& lessons);

    int _type;
    QString _key;
    TileGrid _grid{*this, ClassViewBox::TYPE_RECORD, lessonOpening()};
};

}  // namespace melvix::shell

/*
 * Fetches a page of lessons in one category, turns the JSON rows into records and hands them to
 * the caller. If the request fails or the reply cannot be parsed, the user gets a message and
 * `found` is not called.
 */
#include "shell/main/LessonListView.h"

#include "shell/facade/MelvixOnline.h"
#include "shell/records/JsonRows.h"

namespace melvix::shell {

void LessonListView::search(const Query& query, std::function<void(const Lessons&)> found) {
    QString url = MelvixOnline::me().classList + "?action=search&type=0-" + QString::number(query.category);
    // Encoded so that a keyword such as "a&b" stays one parameter, as "a%26b".
    if (!query.keyword.isEmpty()) url += "&k=" + QUrl::toPercentEncoding(query.keyword);
    // Filled in before it is appended, since `arg` would take the "%26" of an encoded keyword for
    // a placeholder.
    url += QString("&order=0&page=%1&ps=%2").arg(query.page).arg(query.rows);

    // A reply may bring more rows than were asked for: they are dropped.
    const qsizetype most = query.rows > 0 ? query.rows : MOST_ROWS;
    _search.get(
        url,
        [this, most, found = std::move(found)](const QByteArray& body) {
            const auto reply = parseJson(body);
            if (!reply) return failedToLoad("服务器的回复无法识别");
            Lessons lessons;
            for (const QJsonValue& row : jsonRowsOf(*reply, most)) lessons.push_back(OnlineData::fromLessonRow(row));
            found(lessons);
        },
        [this](const Failure& failure) { failedToLoad(failure.userText("无法连接服务器")); });
}

void LessonListView::failedToLoad(const QString& cause) {
    MelvixOnline::me().showMsg("课程列表无法获取：" + cause + "\r\n请下拉重试");
}

void LessonListView::open(ClassViewBox& tile) {
    // Needs a tile that holds a record.
    if (!_moveing) _opener.open(tile.data()->classID);
}

void LessonListView::unsetup() {
    // The callbacks of the search use `this`, so it must not outlive the view.
    _search.cancel();
    _opener.cancel();
    TabView::unsetup();
}

}  // namespace melvix::shell

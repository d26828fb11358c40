/*
 * Shows one page of search results at a time on six cards that are made once and filled again for
 * every page. The pager and startSearch() both lead to turnPage(), which sends the request;
 * showReply() then sets the total, the page count and the cards, and refresh() slides the grid in.
 * The cards and the pager are made in created(), so startSearch() must not be called before that.
 */
#include "shell/older/OPTClasslist.h"

#include "platform/core/Numbers.h"
#include "platform/display/Animated.h"
#include "shell/facade/LessonOpener.h"
#include "shell/facade/MelvixOnline.h"
#include "shell/records/JsonRows.h"
#include "shell/records/UserData.h"

namespace melvix::shell::playui {
namespace {

constexpr QRectF GRID(40, 40, 838, 485);
constexpr double CARD_GAP = 10;
constexpr QRectF GRID_LOCK(40, -100, 0, 300);
constexpr double FROM_BELOW_Y = 140;
constexpr double FROM_ABOVE_Y = -100;
constexpr double SLIDE_SECONDS = 0.25;
constexpr int DO_FILTERED = 9;
constexpr int DO_ALL = 11;

void fillCard(ClassItem& card, const QJsonValue& row) {
    const QString skin = jsonText(row["skin"]);
    card.data = row;
    card.id = toInt32(jsonNumber(row["id"]));
    card.setClassName(jsonText(row["showname"]));
    card.setTeacherName(jsonText(row["uname"]));
    card.setPrice(jsonText(row["cost"]));
    // An empty skin is passed on as it is, so that the card falls back on its default picture;
    // with the prefix it would no longer be empty.
    card.setLogoPath(skin.isEmpty() ? skin : MelvixOnline::me().onlineResource + '/' + skin);
}

}  // namespace

OPTClasslist::OPTClasslist() : LayoutScreen(920, 600) {
    bindField("btn_close", _btn_close);
    bindField("totalT", _totalT);
    bindHandler("onClickType", &OPTClasslist::onClickType);
    bindHandler("onClickClose", &OPTClasslist::onClickClose);
}

void OPTClasslist::created() {
    _simplepage = make<stuff::SimplePage>(guard([this](int page) { turnPage(page); }), true);
    for (auto& card : _cards) {
        card = make<ClassItem>(guard([this](const QJsonValue& row) { onClickStudy(row); }));
        card->setVisible(false);
    }
    loadOlderLayout("asset/ui/tavo/conf/classlist.vxui", [this] { built(); });
}

void OPTClasslist::built() {
    _loaded = true;
    // Gives the grid its full area even where no card covers it.
    _grid->graphics().beginFill(0, 0).drawRect(0, 0, GRID.width(), GRID.height()).endFill();
    _grid->setPosition(GRID.topLeft());
    for (int index = 0; index < std::ssize(_cards); ++index) {
        const auto card = _grid->addChild(_cards[index]);
        // Card 3 comes to row 1, column 1: with cards of 415 by 150, that is at (425, 160).
        const auto [row, column] = std::div(index, _lineX);
        card->setPosition(column * (card->width() + CARD_GAP), row * (card->height() + CARD_GAP));
    }
    _simplepage->bind(_grid, *this, GRID_LOCK);
    _simplepage->setPosition(400, 542);
    addChild(_simplepage);
    turnPage(1);
}

void OPTClasslist::startSearch(int page, int school, int schooltype, int grade, int subject) {
    _filter = {school, schooltype, grade, subject};
    turnPage(page);
}

void OPTClasslist::turnPage(int page) {
    const auto [school, schooltype, grade, subject] = _filter;
    // One chosen id is enough for a filtered request. The sum is taken in 64 bits, as four large
    // ids could overflow an int.
    const int request = qint64(school) + schooltype + grade + subject > 0 ? DO_FILTERED : DO_ALL;
    const QString paging =
        QString("?do=%1&uid=%2&page=%3&per=%4").arg(request).arg(UserData::me().uid).arg(page).arg(_cards.size());
    // The subject goes before the grade here, unlike in Filter: school 1, type 2, grade 3 and
    // subject 4 are sent as 1-2-4-3.
    const QString type = QString("&type=%1-%2-%3-%4").arg(school).arg(schooltype).arg(subject).arg(grade);
    // Set before the answer comes, because refresh() compares this page with the last one to
    // choose its direction.
    _simplepage->setMin(page);
    _search.get(
        MelvixOnline::me().onlinePlay + paging + type, [this](const QByteArray& body) { showReply(body); },
        [this](const Failure&) { showFailure(); });
}

void OPTClasslist::showReply(const QByteArray& body) {
    const auto reply = parseJson(body);
    const QJsonValue list = reply.valueOr({})["list"];
    // `*reply` is read only when there is a list, which a body that failed to parse cannot have;
    // the total is then 0.
    const int total = list.isArray() || list.isObject() ? toInt32(jsonNumber((*reply)["max"])) : 0;
    reply ? showNum(total) : showText(_totalT, "数据错误!");
    // 13 records on six cards make 3 pages. No records still make one, so the pager keeps a valid
    // range.
    _simplepage->setMax(std::max(1, int(std::ceil(double(total) / double(_cards.size())))));
    showClass(jsonRowsOf(list, std::ssize(_cards)));
}

// The cards keep the rows they had; only the message changes, and the grid slides in again.
void OPTClasslist::showFailure() {
    showText(_totalT, "网络错误，请重试!");
    if (_loaded) refresh();
}

void OPTClasslist::showNum(int count) {
    showText(_totalT, QString("共 %1 条记录").arg(count));
}

void OPTClasslist::showClass(const QList<QJsonValue>& rows) {
    for (int index = 0; index < std::ssize(_cards); ++index) {
        _cards[index]->setVisible(index < rows.size());
        if (index < rows.size()) fillCard(*_cards[index], rows[index]);
    }
    if (_loaded) refresh();
}

void OPTClasslist::refresh() {
    // The exchange yields the page shown before: going from 3 to 2 brings the grid up from y =
    // 140, while going forward or staying on a page brings it down from -100. Both end at y = 40.
    const bool back = std::exchange(_lastPage, _simplepage->min()) > _simplepage->min();
    _grid->setAlpha(0);
    addChild(_grid)->setY(back ? FROM_BELOW_Y : FROM_ABOVE_Y);
    Tween::start(_grid.get(), SLIDE_SECONDS).to(animated::alpha, 1).to(animated::y, GRID.y());
}

void OPTClasslist::onClickStudy(const QJsonValue& row) {
    // The row's id only leads to a reply of pairs, and the player is opened with those. This
    // screen stays until they have come.
    _opening.get(LessonOpener::urlOf(toUint32(jsonNumber(row["id"]))), [this](const QByteArray& body) {
        // The pupil has gone elsewhere meanwhile.
        if (!parent()) return;
        MelvixOnline::me().enterPlayer(LessonOpener::parsePairs(QString::fromUtf8(body)));
        removeMe();
    });
}

void OPTClasslist::onClickType() {
    MelvixOnline::me().enterTyper();
}

void OPTClasslist::onClickClose() {
    MelvixOnline::me().enterHome();
    removeMe();
}

}  // namespace melvix::shell::playui

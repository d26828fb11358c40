/*
 * Fills a panel with four scrolling lists of tags and keeps at most one chosen tag per list, whose
 * id the getters report. Once the layout has loaded, `built` places the lists and requests school
 * types and schools. Choosing a school type requests the entries below it, which are split into
 * subjects and grades. A keyword search needs no request: it filters the school rows kept from the
 * first reply.
 */
#include "shell/older/OPTTyper.h"

#include "platform/core/Numbers.h"
#include "platform/display/Animated.h"
#include "shell/facade/MelvixOnline.h"
#include "shell/older/KeywordFilter.h"
#include "shell/records/JsonRows.h"

namespace melvix::shell::playui {
namespace {

const QString KEYWORD_PROMPT = "输入关键字检索";
// Equal to the height a TypeItem reports, by which ScrollList spaces the tags. With 60 here, tags
// would be drawn 60 high but still start every 50, and so overlap.
constexpr int TAG_HEIGHT = 40;

}  // namespace

// Refills the list and leaves `chosen` alone. The Ref keeps a chosen tag alive after it has left
// the list, so a school chosen before a search still counts in `schoolID`.
void OPTTyper::Choice::show(const Entries& entries) const {
    list->clear();
    for (const Entry& entry : entries) {
        const auto tag = make<TypeItem>();
        tag->resize(tagWidth, TAG_HEIGHT);
        tag->setLable(entry.lable);
        tag->id = entry.id;
        list->push(tag);
    }
    list->refresh();
}

void OPTTyper::Choice::toggleTarget() {
    if (chosen) chosen->setSelected(false);
    // A click on the chosen tag takes the choice back: with tag 7 chosen, a second click on it
    // leaves null and `chosenId` gives 0. The old tag is unmarked first, while `chosen` still
    // points to it.
    chosen = list->target() == chosen ? nullptr : as<TypeItem>(list->target());
    if (chosen) chosen->setSelected(true);
}

void OPTTyper::Choice::clear() {
    chosen.reset();
    show({});
}

OPTTyper::OPTTyper() : LayoutScreen(430, 600) {
    bindField("btn_search", _btn_search);
    bindField("searchT", _searchT);
    bindHandler("onSearch", &OPTTyper::onSearch);
    bindHandler("onClickClose", &OPTTyper::onClickClose);
}

void OPTTyper::created() {
    loadOlderLayout("asset/ui/tavo/conf/type.vxui", [this] { built(); });
}

// Runs when the layout is ready, because the button and the text field are bound from it; both may
// be absent.
void OPTTyper::built() {
    for (Choice* choice : {&_schools, &_schooltypes, &_subjects, &_grades}) addList(*choice);
    // Must come after `addList`, whose listener updates the choice. `loadSubjectsAndGrades` reads
    // `schooltypeID` and relies on that having happened.
    _schooltypes.list->on(stuff::ScrollList::CHOOSE, this, &OPTTyper::loadSubjectsAndGrades);

    ask(_typeRequest, 0, [this](const Entries& types) { _schooltypes.show(types); });
    _schoolRequest.get(MelvixOnline::me().onlinePlay + "?do=0", [this](const QByteArray& body) {
        // Kept whole as the source for `onSearch`. An unreadable reply leaves it empty, and
        // searching then does nothing.
        _schoolData = read(body, "NAME", "REALSCHOOLID");
        _schools.show(_schoolData.value_or(Entries()));
    });

    if (_btn_search) {
        _btn_search->setButtonMode(true);
        _btn_search->on(MouseEvent::CLICK, this, [this] {
            // The slide only starts here, so SEARCH goes out while the panel and its choices still
            // exist.
            onClickClose();
            dispatch(SEARCH);
        });
    }
    if (!_searchT) return;
    _searchT->on(MouseEvent::CLICK, this, [this] {
        // The prompt is ordinary text in the field, so it is emptied at a click, while a typed
        // keyword stays.
        if (_searchT->text() == KEYWORD_PROMPT) _searchT->setText({});
    });
}

void OPTTyper::addList(Choice& choice) {
    choice.list->setShowRect({QPointF(), choice.area.size()});
    addChild(choice.list)->setPosition(choice.area.topLeft());
    // The reference stays valid because the choices are members of this panel, which also owns the
    // listener.
    choice.list->on(stuff::ScrollList::CHOOSE, this, [&choice] { choice.toggleTarget(); });
}

// Gives nothing when the reply is not JSON or when one row is not an object, so a single null row
// voids the whole reply. An empty collection is a valid, empty result.
std::optional<OPTTyper::Entries> OPTTyper::read(const QByteArray& reply, const char* lableKey, const char* idKey) {
    const auto collection = parseJson(reply);
    if (!collection) return std::nullopt;

    Entries entries;
    for (const QJsonValue& row : jsonMembersOf(*collection)) {
        if (!row.isObject()) return std::nullopt;
        entries.append({jsonText(row[lableKey]), toInt32(jsonNumber(row[idKey]))});
    }
    return entries;
}

void OPTTyper::ask(CloudRequest& request, int parent, std::function<void(const Entries&)> done) {
    request.get(
        MelvixOnline::me().onlinePlay + "?do=1&parent=" + QString::number(parent),
        [done = std::move(done)](const QByteArray& body) { done(read(body, "_title", "id").value_or(Entries())); });
}

void OPTTyper::loadSubjectsAndGrades() {
    // A late reply for the previous school type would otherwise fill the lists under the new one.
    // With no type chosen the id is 0, and both lists stay empty.
    _subjectRequest.cancel();
    _subjects.clear();
    _grades.clear();
    if (schooltypeID() <= 0) return;

    ask(_subjectRequest, schooltypeID(), [this](const Entries& entries) {
        Entries subjects, grades;
        // Both kinds come in one reply and are told apart by their text: "三年级" goes to the grades,
        // "数学" to the subjects.
        for (const Entry& entry : entries) (entry.lable.contains("年级") ? grades : subjects).append(entry);
        _subjects.show(subjects);
        _grades.show(grades);
    });
}

void OPTTyper::onSearch() {
    if (!_schoolData || !_searchT || _searchT->text() == KEYWORD_PROMPT) return;
    const KeywordFilter filter(_searchT->text());
    // Filtering a copy lets the next search start from all schools again.
    Entries found = *_schoolData;
    found.removeIf([&](const Entry& school) { return !filter.matches(school.lable); });
    _schools.show(found);
}

void OPTTyper::onClickClose() {
    Tween::start(this, SLIDE_SECONDS).to(animated::x, x() + width()).onComplete(this, [this] { removeMe(); });
}

}  // namespace melvix::shell::playui

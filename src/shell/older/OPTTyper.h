#pragma once

#include "shell/facade/CloudRequest.h"
#include "shell/older/ScrollList.h"
#include "shell/older/TypeItem.h"

namespace melvix::shell::playui {

/// The panel that narrows the catalogue by school, school type, subject and grade. Its search button slides it out
/// and sends SEARCH.
class OPTTyper : public LayoutScreen {
public:
    static constexpr EventType<Event> SEARCH{"search"};
    static constexpr double SLIDE_SECONDS = 0.35;

    OPTTyper();

    /// 0 while nothing is chosen.
    int schoolID() const { return _schools.chosenId(); }
    int schooltypeID() const { return _schooltypes.chosenId(); }
    int gradeID() const { return _grades.chosenId(); }
    int subjectID() const { return _subjects.chosenId(); }

    /// Narrows the schools by the keyword.
    void onSearch();
    void onClickClose();
    void removeMe() { removeFromParent(); }
    void dispose() { removeMe(); }

protected:
    void created() override;

private:
    struct Entry {
        QString lable;
        int id;
    };
    using Entries = QList<Entry>;

    /// A list of tags, of which at most one is chosen.
    struct Choice {
        int chosenId() const { return chosen ? chosen->id : 0; }
        void show(const Entries& entries) const;
        void toggleTarget();
        void clear();

        QRectF area;
        int tagWidth;
        Ref<stuff::ScrollList> list = make<stuff::ScrollList>();
        Ref<TypeItem> chosen;
    };

    static std::optional<Entries> read(const QByteArray& reply, const char* lableKey, const char* idKey);
    void built();
    void addList(Choice& choice);
    void ask(CloudRequest& request, int parent, std::function<void(const Entries&)> done);
    void loadSubjectsAndGrades();

    Choice _schools{{565, 68, 310, 165}, 308};
    Choice _schooltypes{{565, 292, 150, 100}, 138};
    Choice _subjects{{736, 292, 150, 100}, 138};
    Choice _grades{{565, 449, 150, 100}, 138};
    std::optional<Entries> _schoolData;
    Ref<Sprite> _btn_search;
    Ref<panelkit_old::VxText> _searchT;
    CloudRequest _schoolRequest{this, CloudRequest::Waiting::Unseen};
    CloudRequest _typeRequest{this, CloudRequest::Waiting::Unseen};
    CloudRequest _subjectRequest{this, CloudRequest::Waiting::Unseen};
};

}  // namespace melvix::shell::playui

#pragma once

#include "shell/facade/CloudRequest.h"
#include "shell/older/ClassItem.h"
#include "shell/older/SimplePage.h"

namespace melvix::shell::playui {

/// The landscape catalogue of recorded lessons: six to a page, turned with the pager or by dragging the grid.
class OPTClasslist : public LayoutScreen {
public:
    OPTClasslist();

    /// An id of 0 is no choice.
    void startSearch(int page, int school, int schooltype, int grade, int subject);
    /// Shows the first six rows.
    void showClass(const QList<QJsonValue>& rows);
    /// Slides the grid in.
    void refresh();
    void showNum(int count);

    void onClickType();
    void onClickClose();
    void removeMe() { removeFromParent(); }
    void dispose() { removeMe(); }

protected:
    void created() override;

private:
    static constexpr int _lineX = 2;  ///< cards a row
    static constexpr int _lineY = 3;  ///< rows
    struct Filter {
        int school = 0;
        int schooltype = 0;
        int grade = 0;
        int subject = 0;
    };

    void built();
    void turnPage(int page);
    void showReply(const QByteArray& body);
    void showFailure();
    void onClickStudy(const QJsonValue& row);

    Ref<Sprite> _btn_close;
    Ref<panelkit_old::VxText> _totalT;
    Ref<stuff::SimplePage> _simplepage;
    Ref<Sprite> _grid = make<Sprite>();
    std::array<Ref<ClassItem>, _lineX * _lineY> _cards;
    Filter _filter;
    int _lastPage = 1;
    bool _loaded = false;
    CloudRequest _search{this, CloudRequest::Waiting::MaskedQuietly};
    CloudRequest _opening{this, CloudRequest::Waiting::Masked};
};

}  // namespace melvix::shell::playui

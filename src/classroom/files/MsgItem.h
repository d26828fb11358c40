#pragma once

#include "classroom/files/TempMsgData.h"
#include "panelkit_old/VxText.h"

namespace melvix::classroom {

/// One row of shared files: who shared it, its name, and the links that preview and download it.
class MsgItem : public Sprite {
public:
    static constexpr int TYPE_VIEW = 0;
    static constexpr int TYPE_DOWNLOAD = 1;
    static constexpr double xpading = 5;

    using LinkBack = std::function<void(MsgItem& row, int kind)>;
    using CellSizes = std::array<QSize, 3>;

    MsgItem(Ref<TempMsgData> msg, LinkBack linkback, const CellSizes& tdSize);

    const Ref<TempMsgData>& data() const { return _data; }
    /// Null empties the row.
    void setData(Ref<TempMsgData> msg);
    void dispose();

private:
    void linkClicked(const TextEvent& event);

    Ref<TempMsgData> _data;
    LinkBack _linkback;
    std::vector<Ref<panelkit_old::VxText>> _cells;
};

}  // namespace melvix::classroom

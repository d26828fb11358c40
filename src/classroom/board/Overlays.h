#pragma once

#include "classroom/board/BoardLayers.h"
#include "classroom/panes/RemarkBorad.h"

namespace melvix::classroom {

class HanziComponent;
class ToolShower;

/// What lies over the drawings and keeps its size on the screen, however the board is scaled: the cursors, the
/// remark and the character panel.
class Overlays : public Object {
public:
    Overlays(Container& board, const BoardLayers& layers, Ref<shell::OnlineData> onlineData)
        : _board(board), _layers(layers), _onlineData(std::move(onlineData)) {}

    /// The scale that undoes the board's.
    void setScale(QPointF scale) { _scale = scale; }

    /// The one eraser.
    Ref<Sprite> createBanca();
    /// The teacher's one pointer, or a new one for a pupil.
    Ref<Sprite> pointerOf(uint32_t uid);
    /// Takes the place of that pupil's last pointer.
    Ref<Sprite> createStuGan(uint32_t uid);
    void stopSomebody(uint32_t uid);

    void openRemark(const QString& title, const QString& content, QPointF point, const RemarkBorad::Reply& reply);
    void openReply(const RemarkBorad::Reply& reply);
    void closeRemark();

    /// Either way the character that was showing goes.
    void openHanziComponent(bool open);
    /// Opens the panel with a character that `renderer` draws.
    void drawHanzi(const Ref<ToolShower>& renderer, const QString& hanzi, QPointF place, int borderColor);
    void drawHanziValue(int type, int step, bool isTeacher = true);

    void dispose();

private:
    Ref<Sprite> createGan();
    void makeHanziComponent();

    Container& _board;
    const BoardLayers& _layers;
    Ref<shell::OnlineData> _onlineData;
    QPointF _scale{1, 1};
    Ref<Sprite> _banca;
    Ref<Sprite> _gan;
    std::map<uint32_t, Ref<Sprite>> _stuGanList;
    Ref<RemarkBorad> _remarkBoard;
    Ref<HanziComponent> _hanziComponent;
};

}  // namespace melvix::classroom

#pragma once

#include "lesson/VxStepText.h"
#include "recorder/boards/Surfaces.h"

namespace melvix::recorder {

/// A remark is recorded at once, and shown on the host's board when a press places it. It shows as it replays: in the
/// middle of the lesson, whatever point the press recorded.
class RemarkBoard {
public:
    /// Colours are -1 for none.
    struct Remark {
        QString title;
        QString text;
        bool showStep;
        int32_t fontColor, background, border, size;
        QPoint position;
    };

    RemarkBoard(Recording& recording, Surfaces& surfaces) : _recording(recording), _surfaces(surfaces) {}

    void setBoard(Ref<Sprite> board);
    void show(const Remark& remark);
    void press(QPointF stagePoint);
    void close();

private:
    void buildTexts(const Remark& remark);

    Recording& _recording;
    Surfaces& _surfaces;
    Ref<Sprite> _board;
    Ref<Sprite> _texts;
    Ref<lesson::VxStepText> _title;
    Ref<lesson::VxStepText> _body;
    QString _text;
};

}  // namespace melvix::recorder

#pragma once

#include "panelkit_old/VxText.h"
#include "platform/core/Timer.h"

namespace melvix::lesson {

/// A text that types itself out, and then sends `Event::COMPLETE`. Configure it first: the whole text is measured when
/// it is assigned. `text` gives what has been typed so far.
class VxStepText : public panelkit_old::VxText {
public:
    /// Colours are -1 for none.
    explicit VxStepText(const QString& text = {}, int32_t fontcolor = -1, int32_t bgcolor = -1, int32_t border = -1,
                        double size = DEFAULT_SIZE, bool showStep = true);

    /// Makes the widget visible, and replaces a reveal in progress.
    void setText(const QString& text) override;
    /// Those of the whole text, also during a reveal.
    double width() const override { return _fullSize.width() != 0 ? _fullSize.width() : VxText::width(); }
    double height() const override { return _fullSize.height() != 0 ? _fullSize.height() : VxText::height(); }

    /// Moves a reveal in progress on, as if that time had passed.
    void skipAhead(double milliseconds);
    void finishReveal() { skipAhead(INFINITY); }

    void unsetup() override;

    bool isStep;          ///< off shows a text at once, without COMPLETE
    uint32_t speed = 25;  ///< milliseconds for a character; read when a text is assigned

private:
    void reveal(qsizetype characters);

    QString _fullText;
    QSizeF _fullSize{0, 0};
    bool _withReturns = false;
    qsizetype _shown = 0;
    qsizetype _typed = 0;  ///< what the field shows of the text
    Timer _timer{0};
};

}  // namespace melvix::lesson

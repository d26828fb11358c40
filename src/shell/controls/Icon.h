#pragma once

#include "panelkit_old/VxText.h"
#include "shell/controls/Control.h"

namespace melvix::shell {

/// A tool-bar button: a picture scaled to a fixed size, with a tooltip, a lit look and perhaps a label beneath.
/// It is the target of every press on it, and such a press never starts a drawing.
class Icon : public Control {
public:
    static constexpr uint32_t LESSION = 0;
    static constexpr uint32_t CLASS = 1;
    static constexpr uint32_t DEFAULT_TIP_WIDTH = 100;

    explicit Icon(uint32_t type = LESSION, bool withLabel = true);

    uint32_t type() const { return _type; }
    /// For the face that arrives next; 0 takes the picture's own.
    void setSize(uint32_t width, uint32_t height) { _size = QSize(int(width), int(height)); }
    double width() const override { return _size.width() > 0 ? _size.width() : Control::width(); }
    double height() const override { return _size.height() > 0 ? _size.height() : Control::height(); }

    void setFace(const QString& url);
    QString label() const { return _label ? _label->text() : QString(); }
    void setLabel(const QString& text);
    void setLight(bool lit);
    void openTip(const QString& title, const QString& text, uint32_t width = DEFAULT_TIP_WIDTH);
    void dispose();

    uint32_t ID = 0;  ///< the tool or action that it stands for

private:
    void drawFace(const Ref<BitmapData>& picture);

    uint32_t _type;
    QSize _size{0, 0};
    Ref<panelkit_old::VxText> _label;
    Object _tipListening;
};

}  // namespace melvix::shell

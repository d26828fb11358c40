#pragma once

#include "classroom/dialogs/ButtonLabels.h"
#include "panelkit_old/VxMirrorBox.h"
#include "panelkit_old/VxSelecter.h"
#include "panelkit_old/VxText.h"
#include "shell/controls/ColorChooser.h"
#include "shell/controls/LayoutScreen.h"

namespace melvix::classroom {

/// Asks for a text with its size and colour. OK hides it, and the next click anywhere places the text: size and
/// colour then go to `MouseAction::textFormat`, and it sends `Event::COMPLETE`.
class TextCommentUI : public shell::LayoutScreen {
public:
    static constexpr QSizeF SIZE{500, 260};

    TextCommentUI() : LayoutScreen(0, 0) {}

    double width() const override { return SIZE.width(); }
    double height() const override { return SIZE.height(); }

    QString text() const { return content ? content->text() : QString(); }
    /// The click that placed the text, on the stage.
    QPointF pos() const { return _pos; }
    /// The index of a size among those on offer; that of 20 for any other.
    static int getTxtsize(int size);

    void removeMe() { removeFromParent(); }
    void dispose();

    Rgb textColor = 0;  ///< as picked last
    Ref<panelkit_old::VxMirrorBox> ground;
    Ref<panelkit_old::VxText> content;
    Ref<panelkit_old::VxButton> sureBtn;
    Ref<panelkit_old::VxButton> cancleBtn;
    Ref<panelkit_old::VxButton> keyboardBtn;
    Ref<panelkit_old::VxSelecter> selectBtn;
    Ref<shell::ColorChooser> colorBox;

protected:
    void created() override;

private:
    void built();
    void offerSizes();
    void offerColors();
    void confirm();
    void place(const MouseEvent& click);

    QPointF _pos;
    Object _placing;  ///< owns the listeners on the stage
};

}  // namespace melvix::classroom

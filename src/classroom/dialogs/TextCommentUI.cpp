/*
 * Takes a text comment in two steps. OK hides the dialog but leaves it on the stage, and the next
 * click there chooses the place. That click stores size and colour in the shared
 * `MouseAction::textFormat`, removes the dialog and sends `Event::COMPLETE`. Cancelling before
 * then leaves the shared format as it was.
 */
#include "classroom/dialogs/TextCommentUI.h"

#include "lesson/RecorderSettings.h"
#include "lesson/file/MouseAction.h"
#include "platform/core/Log.h"
#include "platform/display/Stage.h"

namespace melvix::classroom {
namespace {

using lesson::MouseAction;

constexpr std::array SIZES{12, 14, 18, 20, 22, 24, 40, 46, 48};
constexpr int USUAL_SIZE = 20;
constexpr QPointF CHOOSER_PLACE(244, 233);
constexpr Rgb LABEL_OUTLINE = 1;
// Also a marker: `confirm` treats this very text as nothing entered.
const QString PLACEHOLDER = "请输入文字";

}  // namespace

// Returns a position in `SIZES`, not a size: 22 gives 4, and an unlisted 16 gives 3, the place of
// 20. `USUAL_SIZE` must stay in the list, or the call would repeat without end.
int TextCommentUI::getTxtsize(int size) {
    const auto found = std::ranges::find(SIZES, size);
    return found == SIZES.end() ? getTxtsize(USUAL_SIZE) : int(found - SIZES.begin());
}

void TextCommentUI::created() {
    bindField("ground", ground);
    bindField("content", content);
    bindField("sureBtn", sureBtn);
    bindField("cancleBtn", cancleBtn);
    bindField("keyboardBtn", keyboardBtn);
    bindField("selectBtn", selectBtn);
    loadOlderLayout("TextCommentUI", [this] { built(); });
}

void TextCommentUI::built() {
    if (!content || !sureBtn || !cancleBtn || !keyboardBtn || !selectBtn) {
        return debugLog("TextCommentUI", "the layout lacks a widget");
    }
    keyboardBtn->setChangeColors(0, 0);
    keyboardBtn->setVisible(false);
    // Shared by the recorder settings, and set as soon as the dialog is built, not when the text
    // is placed.
    lesson::RecorderSettings::workMode = MouseAction::ACTION_NONE;
    content->setText(PLACEHOLDER);
    offerSizes();
    offerColors();
    for (const auto& button : {sureBtn, cancleBtn}) outlineLabel(button, LABEL_OUTLINE, {1, 5});
    sureBtn->on(MouseEvent::CLICK, this, &TextCommentUI::confirm);
    cancleBtn->on(MouseEvent::CLICK, this, &TextCommentUI::removeMe);
}

void TextCommentUI::offerSizes() {
    constexpr double labelSize = 14;
    selectBtn->setLableFormat(0, labelSize, 4, 1);
    // Added in the order of `SIZES`, because `autoShow` below is given a position from
    // `getTxtsize`.
    for (const int size : SIZES) selectBtn->addStuff(QString::number(size) + "号字体", QString::number(size));
    selectBtn->callBack = guard([this](const QString&) { content->setFontSize(selectBtn->value().toInt()); });
    selectBtn->autoShow(getTxtsize(MouseAction::textFormat.size));
}

void TextCommentUI::offerColors() {
    content->setTextColor(int32_t(MouseAction::textFormat.color));
    colorBox = emplaceChild<shell::ColorChooser>(MouseAction::textFormat.color);
    colorBox->setPosition(CHOOSER_PLACE);
    colorBox->openTip("调色板", "您可以通过本工具设置您需要的颜色");
    colorBox->on(Event::CHANGE, this, [this] {
        textColor = colorBox->value();
        content->setTextColor(int32_t(textColor));
        content->flush();
    });
}

void TextCommentUI::confirm() {
    if (text().isEmpty() || text() == PLACEHOLDER || !stage()) return;
    // Hidden rather than removed; `place` tells from this that the dialog is waiting for a
    // position.
    setVisible(false);
    // A repeated confirmation must not leave two sets of listeners for one click.
    _placing.cancelCallbacks();
    // On its way down, so that no button keeps it; that also leaves out the click on OK, which is past there.
    const auto heard = guard([this](const MouseEvent& click) {
        if (click.eventPhase() != Event::Phase::Bubbling) place(click);
    });
    // The capturing listener hears clicks on anything within the stage, the other one clicks on
    // the bare stage itself. Dropping the bubbling phase keeps a click from being heard twice.
    for (const bool capture : {true, false}) {
        stage()->on(MouseEvent::CLICK, &_placing, [heard](MouseEvent& click) { heard(click); }, {.capture = capture});
    }
}

void TextCommentUI::place(const MouseEvent& click) {
    if (visible()) return setVisible(false);
    // One click places the text; later ones must not place it again.
    _placing.cancelCallbacks();
    const int size = selectBtn->value().toInt();
    // A selection that does not read as a number gives 0 and falls back to 20.
    MouseAction::textFormat.size = size != 0 ? size : USUAL_SIZE;
    MouseAction::textFormat.color = colorBox->value();
    removeMe();
    // Set before the event goes out, so that its listeners find the new position.
    _pos = click.stagePosition();
    dispatch(Event::COMPLETE);
}

void TextCommentUI::dispose() {
    cancelCallbacks();
    // The stage listeners belong to `_placing` and not to the dialog, so they are cancelled
    // separately.
    _placing.cancelCallbacks();
    for (const auto& widget :
         std::array<Ref<panelkit_core::Widget>, 5>{sureBtn, keyboardBtn, cancleBtn, selectBtn, ground}) {
        if (widget) widget->unsetup();
        removeChild(widget);
    }
    sureBtn = keyboardBtn = cancleBtn = nullptr;
    selectBtn = nullptr;
    ground = nullptr;
    removeMe();
}

}  // namespace melvix::classroom

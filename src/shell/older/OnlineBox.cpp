/*
 * Shows one live class as a card and asks for a password before a locked class can be chosen. The
 * record may arrive before or after the layout, so both `setData` and `built` end in `showData`,
 * which draws the whole card. The password field doubles as its own prompt, and `_prompting` tells
 * whether its text is the prompt or typed input. Callers read `password` after SELECT.
 */
#include "shell/older/OnlineBox.h"

#include "platform/display/Stage.h"

namespace melvix::shell::stuff {
namespace {

/// The running time in whole minutes, with the hours in front once there are any.
QString configTime(int32_t milliseconds) {
    // Negative times count as 0, and a started minute is dropped: 5,430,000 ms are 90 whole
    // minutes, shown as "1小时30分钟".
    const auto [hours, minutes] = std::div(std::max(0, milliseconds) / 60'000, 60);
    return (hours > 0 ? QString("%1小时").arg(hours) : QString()) + QString("%1分钟").arg(minutes);
}

}  // namespace

OnlineBox::OnlineBox() : LayoutScreen(392, 116) {
    bindField("classLogo", _classLogo);
    bindField("passwordLogo", _passwordLogo);
    bindField("passtimeLogo", _passtimeLogo);
    bindField("passwordBg", _passwordBg);
    bindField("passwordT", _passwordT);
    bindField("classnameT", _classnameT);
    bindField("teachernameT", _teachernameT);
    bindField("totaltimeT", _totaltimeT);
    bindField("passtimeT", _passtimeT);
    bindField("numblepeopleT", _numblepeopleT);
    bindField("classkeyT", _classkeyT);
    bindHandler("okClick", &OnlineBox::okClick);
    bindHandler("cancelClick", &OnlineBox::cancelClick);
}

void OnlineBox::created() {
    loadOlderLayout("onlinebox", [this] { built(); });
}

void OnlineBox::built() {
    showData();
    // `startTyping` uses `_passwordT` unchecked, which holds because it is connected only when the
    // field exists.
    if (_passwordT) _passwordT->on(FocusEvent::FOCUS_IN, this, &OnlineBox::startTyping);
    // On its way down, because the picture keeps its clicks to itself.
    on(MouseEvent::CLICK, this, &OnlineBox::click, {.capture = true});
}

void OnlineBox::setData(Ref<OnlineData> record) {
    _data = std::move(record);
    showData();
}

void OnlineBox::showData() {
    // A card is used again for other classes, to which a password typed before does not belong.
    setShowPassword(false);
    // Without a record the card shows the picture of a default record.
    if (_classLogo) _classLogo->setLogo(_data ? _data->subjectPicture() : OnlineData().subjectPicture());
    if (_passwordLogo) _passwordLogo->setVisible(_data && _data->usePassword != 0);

    const OnlineData* const record = _data.get();
    showText(_classnameT, record ? "课程：" + record->classTitle : "--");
    showText(_teachernameT, record ? "老师：" + record->teacherWithAddress() : "--");
    showText(_totaltimeT, record ? record->getSchool() + '/' + record->getGread() : "--");
    // The time is read once per drawing, so the text stands still until the next `showData`.
    showText(_passtimeT, "持续 " + (record ? configTime(record->time()) : "--"));
    showText(_numblepeopleT,
             "人数 " + (record ? QString("%1/%2").arg(record->numberPeople).arg(record->totalPeople) : "-/-"));
    // Widened to 64 bits before `abs`, since the lowest 32-bit number has no positive counterpart
    // in 32 bits. A key of -25 is shown as 25.
    showText(_classkeyT, "教室#" + (record ? QString::number(std::abs(qint64(record->key))) : "--"));
}

void OnlineBox::setShowPassword(bool show) {
    if (_passwordBg) _passwordBg->setVisible(show);
    if (!_passwordT) return;
    _prompting = true;
    _passwordT->setText("请输入密码");
    // Masking would make the prompt unreadable; `startTyping` turns it on again.
    _passwordT->setIsPassword(false);
    // Focus has to leave the field, or the next click into it would bring no FOCUS_IN and the
    // prompt would stay as if typed.
    if (stage() && _passwordT->contains(stage()->focus())) stage()->setFocus(nullptr);
}

void OnlineBox::startTyping() {
    // Only the first focus after a prompt empties the field; coming back to it later keeps what
    // was typed.
    if (std::exchange(_prompting, false)) _passwordT->setText({});
    _passwordT->setIsPassword(true);
}

// The prompt is never handed out as a password. Without a password field `_prompting` stays true,
// so the null field is not touched.
QString OnlineBox::password() const {
    return _prompting ? QString() : _passwordT->text();
}

// Clicks inside the password box belong to the field and its buttons. Elsewhere an unlocked class
// is selected at once, and a locked one opens the box; further clicks with the box open leave the
// typed text alone.
void OnlineBox::click(MouseEvent& event) {
    const bool inPasswordBox = _passwordBg && _passwordBg->contains(static_cast<DisplayObject*>(event.target()));
    if (!_data || inPasswordBox) return;
    if (_data->usePassword == 0) return dispatch(Event::SELECT);
    if (!showPassword()) setShowPassword(true);
}

void OnlineBox::okClick() {
    if (_passwordT && !_passwordT->text().isEmpty()) dispatch(Event::SELECT);
}

}  // namespace melvix::shell::stuff

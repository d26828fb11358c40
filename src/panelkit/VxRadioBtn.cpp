/*
 * Adds a lasting selected state to the button and keeps at most one member selected when a group's
 * member is chosen. A release toggles the state through `setSelected`, which shows the frame and
 * then unselects the other members found in the shared `LIB`.
 */
#include "panelkit/VxRadioBtn.h"

#include "panelkit_core/widgets/RadioGroups.h"
#include "platform/core/Log.h"

namespace melvix::panelkit {

namespace {

panelkit_core::RadioGroups<VxRadioBtn> LIB;

QString memberNames(const QString& group) {
    QStringList names;
    for (const auto& member : LIB.members(group)) names << member->name();
    return names.join(u',');
}

}  // namespace

void VxRadioBtn::created() {
    VxButton::created();
    _selected = _first.selected;
    setLable(_first.lable);
}

void VxRadioBtn::setSelected(bool selected) {
    _selected = selected;
    // Without frames the state is only stored; `draw` calls this method again to show it and to
    // reach the group.
    if (_resource.empty()) return;
    showState(selected ? CLICK : DEFAULT);
    // This return also ends the recursion: members unselected by the loop below do not go through
    // the group themselves.
    if (!selected) return;
    for (const auto& member : LIB.members(_groupName)) {
        if (member.get() != this) member->setSelected(false);
    }
}

void VxRadioBtn::setGroupName(const QString& name) {
    // The name changes only when the join succeeds.
    if (!name.isEmpty() && name != u"null" && LIB.join(name, this)) _groupName = name;
}

void VxRadioBtn::clearGroup(const QString& gname) {
    LIB.remove(gname);
}

void VxRadioBtn::disposeLib(const QString& res) {
    debugLog("VxRadioBtn", "===Before delete===" + memberNames(res));
    clearGroup(res);
    debugLog("VxRadioBtn", "===After delete===" + memberNames(res));
    debugLog("VxRadioBtn", QString("===There are %1 groups left===").arg(LIB.groupCount()));
}

void VxRadioBtn::draw() {
    VxButton::draw();
    setSelected(_selected);
}

void VxRadioBtn::changeStatus(Role role, Event& event) {
    if (role == Role::Release) {
        setSelected(!_selected);
        // The callback comes after the toggle, so it reads the new state.
        call(Role::Click, event);
    } else if (!_selected && role != Role::Click) {
        // A selected button skips this, so hovering cannot replace its selected frame.
        showState(frameOf(role));
        call(role, event);
    }
}

void VxRadioBtn::autoLableSize() {
    VxButton::autoLableSize();
    _lable->setX(frameSize().width());
}

void VxRadioBtn::unsetup() {
    VxButton::unsetup();
    LIB.leave(_groupName, this);
}

Ref<panelkit_core::Widget> VxRadioBtn::clone() {
    const auto copy = make<VxRadioBtn>(_resource);
    copy->data = data;
    copy->editor.editorMode = editor.editorMode;
    copy->_groupName = _groupName;
    return copy;
}

panelkit_core::WrittenElement VxRadioBtn::describe() {
    return describeLabelled().text("group", _groupName).skin("file", skinPath());
}

}  // namespace melvix::panelkit

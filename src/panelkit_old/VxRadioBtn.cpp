#include "panelkit_old/VxRadioBtn.h"

#include "panelkit_core/widgets/RadioGroups.h"

namespace melvix::panelkit_old {

namespace {

panelkit_core::RadioGroups<VxRadioBtn> LIB;

}  // namespace

VxRadioBtn::VxRadioBtn(Pictures resource, IdCallback callback, QString lab, bool selected)
    : VxButton(std::move(resource)), _firstLable(std::move(lab)), _selected(selected) {
    setCallback(std::move(callback));
}

void VxRadioBtn::created() {
    VxButton::created();
    setLable(std::exchange(_firstLable, {}));
}

void VxRadioBtn::setCallback(IdCallback callback) {
    setCallback(callback ? Callback([this, callback = std::move(callback)](Event&) { callback(id); }) : Callback());
}

void VxRadioBtn::setSelected(bool selected) {
    _selected = selected;
    if (!_resource.empty()) selected ? Selected() : unSelected();
}

void VxRadioBtn::setGroupName(const QString& name) {
    if (LIB.join(name, this)) _groupName = name;
}

void VxRadioBtn::Selected() {
    if (!_groupName.isEmpty()) {
        for (const auto& member : LIB.members(_groupName)) member->unSelected();
    }
    _selected = true;
    showState(CLICK);
}

void VxRadioBtn::unSelected() {
    _selected = false;
    showState(DEFAULT);
}

void VxRadioBtn::draw() {
    VxButton::draw();
    if (_selected) Selected();
}

void VxRadioBtn::changeStatus(Role role, Event& event) {
    if (role == Role::Release) {
        reportRelease(event);
        setSelected(!_selected);
    } else if (!_selected) {
        showState(frameOf(role));
    }
}

void VxRadioBtn::autoLableSize() {
    _lable->autoGrow();
    _lable->setX(frameSize().width());
}

void VxRadioBtn::unsetup() {
    VxButton::unsetup();
    LIB.leave(_groupName, this);
}

Ref<panelkit_core::Widget> VxRadioBtn::clone() {
    const auto copy = make<VxRadioBtn>(_resource);
    copy->data = data;
    copy->_groupName = _groupName;
    copy->editor.editorMode = editor.editorMode;
    return copy;
}

panelkit_core::WrittenElement VxRadioBtn::describe() {
    return describeLabelled().text("group", _groupName).text("file", skinPath());
}

}  // namespace melvix::panelkit_old

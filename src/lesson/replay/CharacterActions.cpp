#include "lesson/replay/CharacterActions.h"

#include "net/sdk/TavoSDK2SWF.h"
#include "platform/core/Log.h"
#include "platform/io/Urls.h"

namespace melvix::lesson {
namespace {

constexpr int32_t GRID_COLOR = 0xE5563F;
constexpr QPoint SHIFT_IN_BOX(-10, 25);

enum Command { NextStroke = 1, WholeCharacter, Remove };

Ref<FontDrawer> makeAnimator(MouseAction& action) {
    auto animator = make<FontDrawer>(GRID_COLOR);
    animator->setName(QString("hanzi_%1").arg(action.readShort()));
    animator->setPosition(action.pathPoint());
    action.readInt();  // the outline's colour, which is always black
    if (action.readByte() == 0) return animator;

    // Any other path would name the device's files; the strokes then have their usual sounds.
    const QString path = action.readUTF();
    animator->setSoundPath(isWebUrl(path) ? path : QString(), action.readUTF());
    return animator;
}

}  // namespace

void CharacterActions::openBox() const {
    if (_box) _board.showCentred(_box);
}

void CharacterActions::closeBox() {
    if (!_box) return;
    _box->removeFromParent();
    removeAnimator();
}

void CharacterActions::show(MouseAction& action, Action done) {
    removeAnimator();
    _animator = makeAnimator(action);
    if (_box) _box->addChild(_animator)->setPosition(action.pathPoint() + SHIFT_IN_BOX);

    const auto finish = [this, done = std::move(done)](const Xml& description) {
        if (_animator && !_animator->initData(description))
            debugLog("MouseActionPlayer", "Warning:: Cannot find the path!");
        done();
    };
    const auto answered = [finish](const net::Answer<net::HanziBack>& answer) {
        finish(answer.record ? answer.record->xml : Xml());
    };
    net::TavoSDK2SWF::hanzi().getHanzi({.hanzi = action.content}, {this, answered}, {this, [finish] { finish({}); }});
}

void CharacterActions::command(MouseAction& action) {
    if (!_animator) return;
    action.readShort();  // the id: there is only one animator
    switch (action.readShort()) {
        case NextStroke: return _animator->writeStep();
        case WholeCharacter: return _animator->autoWrite();
        case Remove: return removeAnimator();
    }
}

void CharacterActions::removeAnimator() {
    if (const auto animator = std::exchange(_animator, nullptr)) animator->removeFromParent();
}

}  // namespace melvix::lesson

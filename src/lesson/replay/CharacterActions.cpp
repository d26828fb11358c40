/*
 * Runs one character's writing from the action that brings it to its removal. `show` makes the
 * animator and asks for its strokes, and `command` notes a writing step with its time before
 * playing it. A seek, or strokes that come late, can then replay the notes through `writeAsBy`. An
 * animator given away before its strokes arrive gets a copy of the notes in `_handedOver`, where
 * the answer finds it.
 */
#include "lesson/replay/CharacterActions.h"

#include "net/sdk/TavoSDK2SWF.h"
#include "platform/core/Log.h"
#include "platform/io/Urls.h"

namespace melvix::lesson {
namespace {

constexpr int32_t GRID_COLOR = 0xE5563F;
constexpr QPoint SHIFT_IN_BOX(-10, 25);
constexpr size_t KNOWN_CHARACTERS = 64;

enum Command { NextStroke = 1, WholeCharacter, Remove };

Ref<FontDrawer> makeAnimator(MouseAction& action) {
    auto animator = make<FontDrawer>(GRID_COLOR);
    animator->setName(QString("hanzi_%1").arg(action.readShort()));
    animator->setPosition(action.pathPoint());
    action.readInt();  // the outline's colour, which is always black
    if (action.readByte() == 0) return animator;

    // Any other path would name the device's files; the strokes then have their usual sounds.
    const QString path = action.readUTF();
    // The path was read in a statement of its own because arguments have no fixed order of
    // evaluation, and the two strings must be read one after the other.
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
    letGoOfAnimator();
}

void CharacterActions::letGoOfAnimator() {
    // The hook runs while the animator is still in place, so it can call `handOver`;
    // `removeAnimator` then finds null and does nothing.
    if (_animator && beforeLettingGo) beforeLettingGo();
    removeAnimator();
}

Ref<FontDrawer> CharacterActions::handOver(double at) {
    const auto animator = std::exchange(_animator, nullptr);
    if (!animator) return nullptr;
    // Listening ends before the removal; otherwise leaving the stage would add a halt to the notes
    // copied below.
    animator->off(this);
    animator->removeFromParent();
    std::erase_if(_handedOver, [](const HandedOver& kept) { return kept.animator.expired(); });
    _handedOver.push_back({animator, _requests, at});
    return animator;
}

bool CharacterActions::show(MouseAction& action, Action done, Object* background) {
    letGoOfAnimator();
    _animator = makeAnimator(action);
    _animator->still(_stilled);
    _requests.clear();
    // Off the stage it writes no further, and nothing starts it again but a command.
    _animator->on(Event::REMOVED_FROM_STAGE, this, [this] {
        _requests.push_back({now ? now() : 0, FontWritePorcessData::Request::Halt});
    });
    if (_box) _box->addChild(_animator)->setPosition(action.pathPoint() + SHIFT_IN_BOX);
    // Known strokes are used just for a background load. False tells the caller that nothing is
    // left to wait for, as `done` has already run.
    if (const auto known = _known.find(action.content); background && known != _known.end()) {
        if (!_animator->initData(known->second)) debugLog("MouseActionPlayer", "Warning:: Cannot find the path!");
        done();
        return false;
    }

    Object* const owner = background ? background : this;
    // The weak pointer lets an animator that was replaced meanwhile go; its answer then merely
    // calls `done`.
    const auto finish = [this, background, animator = std::weak_ptr(_animator),
                         done = std::move(done)](const Xml& description) {
        const auto shown = animator.lock();
        // Handed-over animators are looked up first, because `handOver` has emptied `_animator`
        // and the check further down would drop their strokes.
        const auto handedOver = std::ranges::find_if(
            _handedOver, [&](const HandedOver& kept) { return shown && kept.animator.lock() == shown; });
        if (handedOver != _handedOver.end()) {
            const HandedOver kept = std::move(*handedOver);
            _handedOver.erase(handedOver);
            if (shown->initData(description)) shown->writeAsBy(kept.requests, kept.at);
            return done();
        }
        if (!shown || shown != _animator) return done();
        if (!shown->initData(description)) {
            debugLog("MouseActionPlayer", "Warning:: Cannot find the path!");
        } else if (background) {
            // The commands ran before the strokes were there, so they are replayed from the notes
            // up to the present time.
            shown->writeAsBy(_requests, now ? now() : 0);
        }
        done();
    };
    const auto answered = [this, finish, content = action.content](const net::Answer<net::HanziBack>& answer) {
        if (!answer.record) return finish({});
        // With 64 characters held, the whole map is emptied before the next goes in, so it stays
        // at 64 or fewer.
        if (_known.size() >= KNOWN_CHARACTERS) _known.clear();
        _known[content] = answer.record->xml;
        finish(answer.record->xml);
    };
    net::TavoSDK2SWF::hanzi().getHanzi({.hanzi = action.content}, {owner, answered}, {owner, [finish] { finish({}); }});
    return true;
}

void CharacterActions::command(MouseAction& action, bool quietly) {
    if (!_animator) return;
    using Request = FontWritePorcessData::Request;
    // When it was asked for: in a seek's walk, when the walk had come to it, which is later than its stamp where
    // playing had fallen behind.
    const double at = now ? now() : action.firstStamp();
    // Read even though it is unused, since the command follows it in the payload.
    action.readShort();  // the id: there is only one animator
    switch (action.readShort()) {
        case NextStroke:
            _requests.push_back({at, Request::NextStroke});
            return quietly ? void() : _animator->writeStep();
        case WholeCharacter:
            _requests.push_back({at, Request::WholeCharacter});
            return quietly ? void() : _animator->autoWrite();
        case Remove: return letGoOfAnimator();
    }
}

void CharacterActions::writeOn(double time) {
    if (_animator) _animator->writeAsBy(_requests, time);
}

void CharacterActions::still(bool stilled) {
    _stilled = stilled;
    if (_animator) _animator->still(stilled);
}

void CharacterActions::removeAnimator() {
    if (const auto animator = std::exchange(_animator, nullptr)) {
        // Without this, the removal would add a halt to `_requests`, which `show` or a later
        // `writeOn` works with.
        animator->off(this);
        animator->removeFromParent();
    }
}

}  // namespace melvix::lesson

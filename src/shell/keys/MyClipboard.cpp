/*
 * Keeps a list of key chords and calls a chord's callback once all its keys are down. Key-down and
 * key-up events on the stage set and clear one flag for each key. The stage is heard only while
 * the list has chords, so a new stage, the first chord and the removal of the last one all go
 * through `listen`.
 */
#include "shell/keys/MyClipboard.h"

namespace melvix::shell {
namespace {

struct Chord {
    QString text;
    MyClipboard::ChordCallback callback;
    QStringList keys;
    QList<bool> pressed;
};

QString nameOf(const KeyEvent& event) {
    switch (event.keyCode) {
        case key::CONTROL: return "ctrl";
        case key::SHIFT: return "shift";
        case key::ALT: return "alt";
        // Lower case lets a "C" typed with Shift still match the "c" of a chord.
        default: return QChar(event.charCode).toLower();
    }
}

struct ChordListener : Object {
    void follow(KeyEvent& event) {
        const bool down = event.type() == KeyEvent::KEY_DOWN;
        std::vector<Chord> fired;
        for (Chord& chord : chords) {
            const qsizetype index = chord.keys.indexOf(nameOf(event));
            if (index < 0) continue;
            chord.pressed[index] = down;
            if (chord.pressed.contains(false) || !chord.callback) continue;
            // With "ctrl+c", holding Ctrl and tapping C again leaves the flags at false and true,
            // so nothing fires until Ctrl sends another key-down.
            chord.pressed.fill(false);
            fired.push_back(chord);
        }
        // Runs on copies after the loop, because a callback may add or remove chords and so move
        // the elements of `chords`.
        for (const Chord& chord : fired) chord.callback(chord.text);
    }

    /// Hears the keys of the stage of the moment while there are chords, and of no other.
    void listen() {
        // Dropping the old listeners first keeps a key from being heard twice, or on the former
        // stage.
        cancelCallbacks();
        const auto current = stage.lock();
        if (!current || chords.empty()) return;
        for (const auto type : {KeyEvent::KEY_DOWN, KeyEvent::KEY_UP}) current->on(type, this, &ChordListener::follow);
    }

    std::weak_ptr<Stage> stage;
    std::vector<Chord> chords;
};

ChordListener& listener() {
    static auto& instance = *new ChordListener;
    return instance;
}

}  // namespace

Stage* MyClipboard::stage() {
    return listener().stage.lock().get();
}

void MyClipboard::setStage(Stage* stage) {
    listener().stage = refOf(stage);
    listener().listen();
}

int MyClipboard::addKeyboardEventListener(const ChordCallback& callback, const QString& chord) {
    if (chord.isEmpty()) return -1;

    auto& chords = listener().chords;
    const QStringList keys = chord.split('+');
    chords.push_back({chord, callback, keys, QList<bool>(keys.size(), false)});
    if (chords.size() == 1) listener().listen();
    return int(chords.size()) - 1;
}

void MyClipboard::removeKeyboardEventListener(int index) {
    auto& chords = listener().chords;
    if (index < 0) return;
    if (size_t(index) < chords.size()) chords.erase(chords.begin() + index);
    if (chords.empty()) listener().listen();
}

void MyClipboard::dispose() {
    listener().cancelCallbacks();
    listener().stage.reset();
}

}  // namespace melvix::shell

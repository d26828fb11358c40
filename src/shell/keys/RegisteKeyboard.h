#pragma once

#include "net/Callback.h"
#include "platform/display/Stage.h"

namespace melvix::shell {

/// Keeps a stack of callbacks for each key, of which only the newest runs. That is how Back always goes to whatever
/// is on top. Back never ends the application by itself.
///
///     RegisteKeyboard::registe(RegisteKeyboard::BACK, {this, &Screen::leave});
class RegisteKeyboard {
public:
    static constexpr int BACK = key::BACK;
    static constexpr int ENTER = key::ENTER;

    /// Takes nothing, or the key code and the milliseconds since that key's last handled press. The first press
    /// after a change of the stack counts from the start of the application. It ends with its owner.
    using KeyCallback = net::Callback<int, int>;

    static Stage* stage();
    static void setStage(Stage* stage);

    static void registe(int key, const KeyCallback& callback);
    /// Removes its first occurrence. Only a method can be found again, not a lambda.
    static void unregiste(int key, const KeyCallback& callback);
};

}  // namespace melvix::shell

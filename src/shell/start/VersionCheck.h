#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/core/Result.h"

namespace melvix::shell {

class Melvix;

/// Compares the application's version with the platform's version file, and asks the user what to do when the file
/// cannot be had or names a newer one. It sends OPEN when the file has come, and CHANGE when `state` says how the
/// check went.
class VersionCheck : public EventDispatcher {
public:
    static constexpr double OWN_VERSION = 1.15;
    enum class State { NotRun, Passed, NewerFound };

    explicit VersionCheck(Melvix& application) : _application(application) {}

    void run();
    State state() const { return _state; }
    void offerUpdate();

private:
    void read(const Result<QByteArray>& file);

    Melvix& _application;
    State _state = State::NotRun;
};

}  // namespace melvix::shell

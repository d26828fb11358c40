/*
 * Passes a single turn between the caller and the body's thread, so that one waits while the other
 * runs.
 */
#include "platform/media/play/Coroutine.h"

namespace melvix::platform {

Coroutine::Coroutine(Action body)
    : _thread([this, body = std::move(body)] {
          awaitTurn(true);
          if (!_cancelled) body();
          _ended = true;
          handTurn(false);
      }) {}

Coroutine::~Coroutine() {
    // Set before the turn is handed over, so a body that never started is skipped altogether.
    _cancelled = true;
    resume();
    _thread.join();
}

void Coroutine::resume() {
    if (_ended) return;
    handTurn(true);
    awaitTurn(false);
}

bool Coroutine::yield() {
    // Keeps the turn, so the destructor's one `resume` lasts until the body has ended.
    if (_cancelled) return false;
    handTurn(false);
    awaitTurn(true);
    return !_cancelled;
}

void Coroutine::handTurn(bool toBody) {
    const std::scoped_lock held(_mutex);
    _bodyRuns = toBody;
    _turnChanged.notify_one();
}

void Coroutine::awaitTurn(bool ofBody) {
    std::unique_lock held(_mutex);
    _turnChanged.wait(held, [&] { return _bodyRuns == ofBody; });
}

}  // namespace melvix::platform

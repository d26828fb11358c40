#pragma once

#include <QPointer>
#include <QStringList>

#include "platform/core/EventDispatcher.h"
#include "platform/core/Result.h"

class QProcess;

namespace melvix::platform {

/// A child process, started without a shell and with its input closed. It is killed with this object.
class NativeProcess : public EventDispatcher {
public:
    static constexpr EventType<TextEvent> STANDARD_OUTPUT_DATA{"standardOutputData"};
    static constexpr EventType<TextEvent> STANDARD_ERROR_DATA{"standardErrorData"};
    /// Follows all its output. A stream that cannot be read sends `ErrorEvent::IO_ERROR`.
    static constexpr EventType<Event> EXIT{"exit"};

    ~NativeProcess() override;

    /// Fails when the program cannot be started, or one is still running.
    Result<> start(const QString& executable, const QStringList& arguments);
    /// Asks it to end, or with `force` kills it. `EXIT` follows.
    void exit(bool force = false);

    bool running() const { return !_process.isNull(); }
    /// Of the last run; -1 when a signal ended it.
    int exitCode() const { return _exitCode; }

private:
    void listen();
    void finished();

    QPointer<QProcess> _process;
    int _exitCode = -1;
};

}  // namespace melvix::platform

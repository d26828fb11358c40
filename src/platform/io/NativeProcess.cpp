/*
 * Runs one child process at a time and turns the signals of its `QProcess` into events. A process
 * reaches `_process` only once it has started, and is then wired up by `listen`. Its end stores
 * the exit code, clears `_process` and sends `EXIT`, so a listener can start the next run from
 * there.
 */
#include "platform/io/NativeProcess.h"

#include <QProcess>
#include <QStringDecoder>

namespace melvix::platform {

NativeProcess::~NativeProcess() {
    if (!_process) return;
    // Killing and waiting would emit signals, and their handlers would then use an object that is
    // being destroyed.
    _process->disconnect();
    _process->kill();
    _process->waitForFinished();
    _process->deleteLater();
}

Result<> NativeProcess::start(const QString& executable, const QStringList& arguments) {
    if (running()) return Failure{"a process is running already"};
    auto process = std::make_unique<QProcess>();
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(executable, arguments);
    if (!process->waitForStarted()) return Failure{executable + ": " + process->errorString()};
    // Until this line the `unique_ptr` deletes a process that did not start, and `running()` stays
    // false.
    _process = process.release();
    listen();
    return {};
}

void NativeProcess::exit(bool force) {
    if (_process) force ? _process->kill() : _process->terminate();
}

void NativeProcess::listen() {
    const auto forward = [this](auto signal, EventName type, QByteArray (QProcess::*read)()) {
        // The decoder remembers a character that is cut between two chunks.
        const auto decoder = std::make_shared<QStringDecoder>(QStringDecoder::Utf8);
        QObject::connect(_process, signal, _process, [this, type, read, decoder] {
            dispatchEvent(TextEvent(type, decoder->decode((_process->*read)())));
        });
    };
    forward(&QProcess::readyReadStandardOutput, STANDARD_OUTPUT_DATA, &QProcess::readAllStandardOutput);
    forward(&QProcess::readyReadStandardError, STANDARD_ERROR_DATA, &QProcess::readAllStandardError);
    QObject::connect(_process, &QProcess::errorOccurred, _process, [this](QProcess::ProcessError error) {
        if (error == QProcess::ReadError) dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, _process->errorString()));
    });
    QObject::connect(_process, &QProcess::finished, _process, [this] { finished(); });
}

void NativeProcess::finished() {
    _exitCode = _process->exitStatus() == QProcess::NormalExit ? _process->exitCode() : -1;
    _process->disconnect();
    // The process is still emitting the signal that led here, so it must outlive this call.
    std::exchange(_process, nullptr)->deleteLater();
    dispatch(EXIT);
}

}  // namespace melvix::platform

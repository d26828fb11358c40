/*
 * Starts a program, gathers what it prints and waits for its output or its end. The waits go
 * through running() and output(), so whatever arrives in between is kept for later calls.
 */
#include "support/ChildProcess.h"

#include <sys/prctl.h>

#include <csignal>

#include "support/Test.h"

namespace melvix::test {

ChildProcess::ChildProcess(const QString& program, const QStringList& arguments, const Environment& environment) {
    auto variables = QProcessEnvironment::systemEnvironment();
    for (const auto& [name, value] : environment.asKeyValueRange()) variables.insert(name, value);
    _process.setProcessEnvironment(variables);
    _process.setProcessChannelMode(QProcess::MergedChannels);
    // Runs in the child before the program is loaded. The kernel then sends it SIGTERM when its
    // parent dies, even if the destructor never runs.
    _process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    _process.start(program, arguments);
    if (!_process.waitForStarted()) throw std::runtime_error("cannot start " + program.toStdString());
}

ChildProcess::~ChildProcess() {
    constexpr int graceMs = 3000;
    if (!running()) return;
    // Asks first, and kills after three seconds, so the destructor does not hang on a program that
    // ignores SIGTERM.
    _process.terminate();
    if (_process.waitForFinished(graceMs)) return;
    _process.kill();
    _process.waitForFinished();
}

QString ChildProcess::output() {
    _output += _process.readAll();
    return QString::fromUtf8(_output);
}

QRegularExpressionMatch ChildProcess::waitForOutput(const QString& pattern, int timeoutMs) {
    const QRegularExpression expression(pattern);
    (void)waitUntil([&] { return output().contains(expression) || !running(); }, timeoutMs);
    // Matches again after the wait, so text printed just before the program ended still counts.
    return expression.match(output());
}

int ChildProcess::waitForExit(int timeoutMs) {
    const bool ended = waitUntil([&] { return !running(); }, timeoutMs);
    return ended && _process.exitStatus() == QProcess::NormalExit ? _process.exitCode() : -1;
}

}  // namespace melvix::test

#pragma once

#include "devserver/DevServer.h"
#include "support/Test.h"

namespace melvix::test {

/// The development server inside the test's own process, on free ports. Under a `ManualClock` it runs in virtual time.
class TestServer : public devserver::DevServer {
public:
    /// Serves an empty folder of its own, for the test to fill. Throws when it cannot listen.
    TestServer() : TestServer(scratchPath("content")) {}
    explicit TestServer(const QString& contentFolder);

    /// A copy of the demo content that the test may change. The test program `NEEDS devserver_content`.
    static QString demoContent();

    /// Puts a file at `httpUrl(path)`, which it returns.
    QString putWebFile(const QString& path, const QByteArray& bytes) const;
    void putRecording(const QString& name, const QByteArray& flv) const;

    /// Without moving time, waits until loads have ended and all that the server and its clients have to say to each
    /// other has been handled, whole recordings included. Throws when that never happens.
    void settle(ManualClock& clock);
    /// Moves time in small steps, settling before and after each.
    void advance(ManualClock& clock, double milliseconds);
};

}  // namespace melvix::test

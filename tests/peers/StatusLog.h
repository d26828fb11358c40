#pragma once

#include "platform/core/EventDispatcher.h"
#include "platform/rtmp/NetStatusEvent.h"
#include "support/Test.h"

namespace melvix::test {

/// The status codes of a connection or a stream without their first word: "Connect.Success", "Buffer.Full".
class StatusLog : public Object {
public:
    explicit StatusLog(EventDispatcher& source) {
        source.on(NetStatusEvent::NET_STATUS, this,
                  [this](NetStatusEvent& event) { _codes << event.code.section('.', 1); });
    }

    /// Those since the last call, joined by blanks.
    QString take() { return std::exchange(_codes, {}).join(' '); }
    /// Waits until `code` is among them, and takes them.
    QString takeThrough(const QString& code) {
        EXPECT_TRUE(waitUntil([&] { return _codes.contains(code); })) << "no " << code.toStdString();
        return take();
    }

private:
    QStringList _codes;
};

}  // namespace melvix::test

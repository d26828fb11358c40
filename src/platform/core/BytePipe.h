#pragma once

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "platform/core/Basics.h"

namespace melvix::platform {

/// Bytes handed, as they arrive, from the event thread to one worker that reads them in order.
class BytePipe {
public:
    /// The whole of it at once.
    static Ref<BytePipe> of(const QByteArray& bytes);

    /// False, and dropped, once the reader has been abandoned.
    bool write(const QByteArray& piece);
    /// Nothing is written after it.
    void close();
    /// Any thread: the reader gets nothing more. What waits for `whenAtMost` runs.
    void abandon();
    /// What is written and not yet read.
    qsizetype waitingBytes();
    /// Once, on the event thread, when the reader has brought what waits down to `bytes` or less.
    void whenAtMost(qsizetype bytes, Action action);

    /// The reader's: waits for the next piece. Empty at the end, and once abandoned.
    QByteArray read();

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<QByteArray> _pieces;
    qsizetype _waiting = 0;
    qsizetype _lowMark = 0;
    Action _lowered;
    bool _closed = false;
    bool _abandoned = false;
};

}  // namespace melvix::platform

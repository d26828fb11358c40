#include "platform/core/Background.h"

#include <QThreadPool>

#include <atomic>

#include "platform/core/EventLoop.h"

namespace melvix::platform {
namespace {

std::atomic<int> pending = 0;

/// Threads for work that waits, one each: only a few such jobs run at once (a deck's unpacking), and a cap would make
/// one wait for another.
QThreadPool& waitingPool() {
    constexpr int MAX_WAITING_JOBS = 256;
    static QThreadPool* const pool = [] {
        auto* made = new QThreadPool;  // lives to the end of the program, as the shared pool does
        made->setMaxThreadCount(MAX_WAITING_JOBS);
        return made;
    }();
    return *pool;
}

struct Job {
    Action work;
    Action done;
    std::exception_ptr thrown;
    std::optional<PendingWork> mark{std::in_place};

    /// Takes the captures out, so that they die on the event thread whichever thread lets go of the job last.
    void finish() {
        const Job finished{std::exchange(work, {}), std::exchange(done, {})};
        mark.reset();
        if (thrown) std::rethrow_exception(thrown);
        finished.done();
    }
};

}  // namespace

PendingWork::PendingWork() {
    ++pending;
}

PendingWork::~PendingWork() {
    --pending;
}

int PendingWork::count() {
    return pending;
}

void runInBackground(const Object* owner, Action work, Action done, Waits waits) {
    const auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->done = owner->guard(std::move(done));
    QThreadPool& pool = waits == Waits::Yes ? waitingPool() : *QThreadPool::globalInstance();
    pool.start([job] {
        try {
            job->work();
        } catch (...) {
            job->thrown = std::current_exception();
        }
        EventLoop::post([job] { job->finish(); });
    });
}

void waitForBackgroundWork() {
    waitingPool().waitForDone();
    QThreadPool::globalInstance()->waitForDone();
}

}  // namespace melvix::platform

#include "platform/core/Background.h"

#include <QThreadPool>

#include <atomic>

#include "platform/core/EventLoop.h"

namespace melvix::platform {
namespace {

std::atomic<int> pending = 0;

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

void runInBackground(const Object* owner, Action work, Action done) {
    const auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->done = owner->guard(std::move(done));
    QThreadPool::globalInstance()->start([job] {
        try {
            job->work();
        } catch (...) {
            job->thrown = std::current_exception();
        }
        EventLoop::post([job] { job->finish(); });
    });
}

}  // namespace melvix::platform

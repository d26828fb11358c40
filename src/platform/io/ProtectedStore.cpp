/*
 * Carries each request to a keychain job, or to the keyring set in its place, and brings the
 * outcome back through the event loop. Reading, writing and removing all go through `submit`; the
 * latter two have the text stripped from their answer.
 */
#include "platform/io/ProtectedStore.h"

#include <QCoreApplication>
#include <qt6keychain/keychain.h>

#include "platform/core/Background.h"
#include "platform/core/EventLoop.h"

namespace melvix::platform {
namespace {

using Request = ProtectedStore::Request;
using Answer = std::function<void(Result<QString>)>;

ProtectedStore::Keyring standIn;

QKeychain::Job* jobFor(const Request& request) {
    const QString service = QCoreApplication::applicationName();
    if (request.kind == Request::Kind::Read) return new QKeychain::ReadPasswordJob(service);
    if (request.kind == Request::Kind::Remove) return new QKeychain::DeletePasswordJob(service);
    auto* job = new QKeychain::WritePasswordJob(service);
    job->setTextData(request.secret);
    return job;
}

Result<QString> outcomeOf(QKeychain::Job* job) {
    // A missing entry is no failure: a read gives an empty text, and removing what is not there
    // succeeds.
    if (job->error() == QKeychain::EntryNotFound) return QString();
    if (job->error() != QKeychain::NoError) return Failure{"the keyring cannot be used: " + job->errorString()};
    const auto* reading = qobject_cast<QKeychain::ReadPasswordJob*>(job);
    return reading ? reading->textData() : QString();
}

void submit(const Object* owner, const Request& request, Answer done) {
    // The lambda is copied into the signal connection and the posted call, so the pending work
    // sits behind a shared pointer: one reset ends it for all copies.
    const auto answer = [done = owner->guard(std::move(done)), pending = std::make_shared<std::optional<PendingWork>>(
                                                                   std::in_place)](const Result<QString>& outcome) {
        EventLoop::post([=] {
            // The work stops counting as pending before `done` runs, so `done` does not see its
            // own request as unfinished.
            pending->reset();
            done(outcome);
        });
    };
    if (standIn) return answer(standIn(request));

    auto* job = jobFor(request);
    job->setKey(request.item);
    // Has the library fail where there is no keyring, rather than store the secret unencrypted.
    job->setInsecureFallback(false);
    QObject::connect(job, &QKeychain::Job::finished, job, [job, answer] { answer(outcomeOf(job)); });
    job->start();
}

Answer withoutText(std::function<void(Result<>)> done) {
    return [done = std::move(done)](const Result<QString>& outcome) {
        // Callers of write and remove may pass an empty `done`, which is tested here because
        // `submit` receives this wrapper and not their function.
        if (done) done(outcome ? Result<>() : outcome.failure());
    };
}

}  // namespace

void ProtectedStore::read(const Object* owner, const QString& item, Answer done) {
    submit(owner, {Request::Kind::Read, item}, std::move(done));
}

void ProtectedStore::write(const Object* owner, const QString& item, const QString& secret,
                           std::function<void(Result<>)> done) {
    submit(owner, {Request::Kind::Write, item, secret}, withoutText(std::move(done)));
}

void ProtectedStore::remove(const Object* owner, const QString& item, std::function<void(Result<>)> done) {
    submit(owner, {Request::Kind::Remove, item}, withoutText(std::move(done)));
}

void ProtectedStore::setKeyring(Keyring keyring) {
    standIn = std::move(keyring);
}

}  // namespace melvix::platform

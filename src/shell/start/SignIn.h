#pragma once

#include "net/sdk/TavoSDK.h"
#include "shell/records/AccountStore.h"
#include "shell/start/NewLoginWin.h"
#include "shell/start/VersionCheck.h"

namespace melvix::shell {

/// Turns an account and a password, typed or remembered, into the signed-in user, and then sends COMPLETE.
class SignIn : public EventDispatcher {
public:
    /// The user has something to see or do, so the splash must go.
    static constexpr EventType<Event> NEEDS_USER{"needsUser"};

    explicit SignIn(Melvix& application);

    /// At start-up: checks the version, and signs in by itself when the account store says so.
    void start();
    /// After signing out: the form alone, with the account kept on this device, or empty for a user given at
    /// launch.
    void showAgain();

private:
    void showForm(const AccountStore::Credentials& stored);
    void wireButtons();
    void versionChecked();
    void signInAutomatically();
    void attempt();
    void answered(const net::Answer<net::UserLoginBack>& answer, const AccountStore::Credentials& sent);
    void accept(const net::UserLoginBack& reply, const AccountStore::Credentials& sent);
    /// The server's words when they read as an explanation, else a plain one.
    static QString refusalOf(const QString& words);
    void refuse(const QString& reason);
    void openRegistration();

    /// Longer words from the server are no explanation that a notice can show.
    static constexpr qsizetype MAX_REFUSAL_LENGTH = 200;

    Melvix& _application;
    VersionCheck _version;
    Ref<NewLoginWin> _form;
    bool _automatic = false;
};

}  // namespace melvix::shell

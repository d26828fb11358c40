#pragma once

#include "peers/TestServer.h"
#include "shell/start/MelvixOnlineAir.h"
#include "support/FakeDesktop.h"
#include "support/StageTest.h"

namespace melvix::test {

/// The whole application on a test stage, against the development server with its demo content, in virtual time.
class AppTest : public StageTest {
public:
    enum class Tab { Home, Category, Lessons, Live, Mine };
    using Parameters = QMap<QString, QString>;
    /// The demo account, as launch parameters that skip sign-in.
    static inline const Parameters PUPIL{{"uid", "1001"}, {"uname", "李小明"}};

    AppTest();
    ~AppTest() override;

    /// Starts the application, in place of one that is running, and waits out the splash.
    void launch(const Parameters& parameters = {});
    static shell::MelvixOnline& app() { return shell::MelvixOnline::me(); }
    /// Moves time, and lets the server and all loads keep up.
    void advance(double milliseconds = 700) { server.advance(clock, milliseconds); }

    void openTab(Tab tab);
    /// Clicks the topmost text that holds `text`, and lets the consequences happen.
    void tapText(const QString& text);
    /// Answers the message box.
    void pressOk();

    /// The objects of a class that show, bottom first.
    template <class T>
    std::vector<Ref<T>> all() const {
        std::vector<Ref<T>> found;
        for (const auto& object : shown()) {
            if (auto wanted = as<T>(object)) found.push_back(std::move(wanted));
        }
        return found;
    }
    /// The topmost of them, or null.
    template <class T>
    Ref<T> find() const {
        const auto found = all<T>();
        return found.empty() ? nullptr : found.back();
    }
    Ref<DisplayObject> named(const QString& name) const;
    /// All texts that show, a line each.
    QString texts() const;
    /// That of the message box, and that of the toast; empty while it does not show.
    QString message() const;
    QString toast() const;

    FakeDesktop desktop;
    TestServer server{TestServer::demoContent()};
    /// What `launch` starts with; the configuration names `server`.
    shell::Launch settings;

private:
    std::vector<Ref<DisplayObject>> shown() const;
};

}  // namespace melvix::test

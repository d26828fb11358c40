// The whole application under a long run of random taps, drags and keys, while its servers misbehave.
//
// MELVIX_RANDOM_EVENTS sets how many events (a few thousand by default) and MELVIX_RANDOM_SEED the seed, so that a run
// that fails can be repeated: MELVIX_RANDOM_EVENTS=100000 MELVIX_RANDOM_SEED=7 build/tests/bin/test_app
#include <random>

#include "app/Screens.h"
#include "classroom/board/MelvixPlayerOnline.h"
#include "harness/AppTest.h"
#include "peers/FakeDevices.h"
#include "platform/core/Log.h"
#include "platform/core/UncaughtErrors.h"
#include "platform/display/InteractiveObject.h"
#include "platform/display/input/InputEvents.h"
#include "platform/display/text/TextField.h"
#include "player/MelvixPlayer.h"
#include "shell/dialogs/MessageWindow.h"
#include "shell/main/OptMainHome.h"
#include "shell/main/OptMainMine.h"
#include "shell/main/OptMainOnline.h"
#include "shell/main/OptMainPlay.h"
#include "shell/main/OptMainType.h"
#include "shell/start/NewLoginWin.h"

namespace melvix::test {
namespace {

uint32_t fromEnvironment(const char* name, uint32_t otherwise) {
    bool ok = false;
    const uint32_t value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : otherwise;
}

class RandomUse : private FakeDevices, public AppTest {
public:
    RandomUse() : _dice(fromEnvironment("MELVIX_RANDOM_SEED", 1)) {
        settings.makers = app::screenMakers();
        server.web().setFaults({.seed = uint32_t(_dice()), .delayed = 0.1, .cut = 0.03, .garbled = 0.03});
        // Odd replies are logged as warnings, which here are expected.
        _formerSink = setLogSink([this](LogLevel level, const QString& line) {
            if (level == LogLevel::Warning) ++_warnings[line.section(' ', 0, 0)];
        });
    }
    ~RandomUse() override { setLogSink(_formerSink); }

    /// Launches the application anew, and goes to one of its places before the random use begins there.
    void start() {
        // The application may have ended itself, which a stage does only once.
        stage->removeChildren();
        stage = make<Stage>(750, 1250);
        const int place = int(uniform(0, 8));
        launch(place == 0 ? Parameters{} : PUPIL);
        _appHandler = setUncaughtErrorHandler([this](const UncaughtError& error) {
            // The application reports on purpose, as error events, each request, picture or upload that fails, and a
            // configuration or version file that is no XML. Whatever was thrown is a fault.
            error.kind == UncaughtError::Kind::ErrorEvent ? void(++reports) : void(uncaught << error.text);
            if (_appHandler) _appHandler(error);
        });
        ++launches;
        // What the launch shows counts, though the run may go on from it at once, as signing in does.
        noteScreens();
        if (place == 0 && chance(0.5)) signInAsDemo();
        if (place >= 1 && place <= 5) openTab(Tab(place - 1));
        if (place == 6) openTab(Tab::Live), tapFirst(QString::fromUtf16(u"写好汉字"));
        if (place == 7) openTab(Tab::Lessons), click({180, 150}), advance();
    }

    void tapFirst(const QString& text) {
        for (const auto& field : all<TextField>()) {
            if (field->text().contains(text)) return click(*field), advance();
        }
    }

    void signInAsDemo() {
        for (const auto& [field, text] : {std::pair("accountT", "demo"), {"passwordT", "123456"}}) {
            if (const auto found = named(field)) click(*found);
            type(text);
        }
        if (const auto button = named("loginBtn")) click(*button);
        advance();
    }

    /// One random deed of a pupil, or of the servers.
    void act() {
        const double roll = uniform(0, 1);
        if (roll < 0.45) {
            tapSomething();
        } else if (roll < 0.55) {
            click(randomPoint());
        } else if (roll < 0.65) {
            drag(randomPoint(), randomPoint(), int(uniform(1, 6)));
        } else if (roll < 0.72) {
            pressKey(key::BACK);
        } else if (roll < 0.82) {
            static constexpr int KEYS[] = {key::ENTER, key::BACKSPACE, key::TAB,  key::SPACE, key::LEFT,   key::RIGHT,
                                           key::UP,    key::DOWN,      key::HOME, key::END,   key::DELETE, 'A',
                                           '7'};
            pressKey(KEYS[size_t(uniform(0, std::size(KEYS)))]);
        } else if (roll < 0.86) {
            type(chance(0.5) ? QString("demo") : QString::fromUtf16(u"写好汉字12"));
        } else if (roll < 0.97) {
            advance(uniform(0, 3000));
            return;
        } else if (roll < 0.985) {
            server.media().dropConnections();
        } else {
            server.media().setRefusing(!server.media().refusing());
        }
        advance(uniform(0, 300));
    }

    /// Notes which screens show, to tell how far the run got.
    void noteScreens() {
        const auto note = [this]<class T>(const char* name, T*) { _seen[name] += find<T>() != nullptr; };
        note("sign-in", (shell::NewLoginWin*)nullptr);
        note("home", (shell::OptMainHome*)nullptr);
        note("category", (shell::OptMainType*)nullptr);
        note("lessons", (shell::OptMainPlay*)nullptr);
        note("live", (shell::OptMainOnline*)nullptr);
        note("mine", (shell::OptMainMine*)nullptr);
        note("player", (player::MelvixPlayer*)nullptr);
        note("classroom", (classroom::MelvixPlayerOnline*)nullptr);
        note("message", (shell::MessageWindow*)nullptr);
    }
    const QMap<QString, int>& seen() const { return _seen; }

    bool chance(double odds) { return uniform(0, 1) < odds; }
    double uniform(double from, double to) { return std::uniform_real_distribution(from, to)(_dice); }
    QPointF randomPoint() { return {uniform(0, stage->stageWidth()), uniform(0, stage->stageHeight())}; }

    /// Taps the middle of something that shows and listens, or of anything that shows when nothing listens.
    void tapSomething() {
        std::vector<Ref<DisplayObject>> listening, any;
        const QRectF onStage(0, 0, stage->stageWidth(), stage->stageHeight());
        for (const auto& object : all<InteractiveObject>()) {
            const QRectF bounds = object->getBounds(nullptr);
            if (!object->mouseEnabled() || !onStage.contains(bounds.center())) continue;
            any.push_back(object);
            if (object->hasEventListener(MouseEvent::CLICK) || object->hasEventListener(MouseEvent::MOUSE_DOWN)) {
                listening.push_back(object);
            }
        }
        const auto& from = listening.empty() ? any : listening;
        if (from.empty()) return click(randomPoint());
        click(*from[size_t(uniform(0, from.size()))]);
    }

    int launches = 0;
    int reports = 0;  ///< of failures that the application is to report
    QStringList uncaught;
    QMap<QString, int> warnings() const { return _warnings; }

private:
    std::mt19937 _dice;
    LogSink _formerSink;
    UncaughtErrorHandler _appHandler;
    QMap<QString, int> _warnings;
    QMap<QString, int> _seen;
};

TEST_F(RandomUse, TheApplicationBearsRandomUseWhileItsServersMisbehave) {
    const uint32_t events = fromEnvironment("MELVIX_RANDOM_EVENTS", 3000);
    constexpr int EVENTS_PER_LAUNCH = 250;
    // The application also ends itself now and then, by Back or by the question of a newer version; far more often
    // would mean that something ends it at once.
    constexpr int FEWEST_EVENTS_PER_LAUNCH = 25;
    for (uint32_t event = 0; event < events; ++event) {
        if (event % EVENTS_PER_LAUNCH == 0 || stage->exitCode()) start();
        SCOPED_TRACE(event);
        ASSERT_NO_THROW(act()) << "the application and its servers no longer settle";
        noteScreens();
    }
    std::printf("%u events, %d launches, %d failures reported\n", events, launches, reports);
    for (const auto& [name, count] : seen().asKeyValueRange())
        std::printf("%6d events on %s\n", count, qPrintable(name));
    for (const auto& [tag, count] : warnings().asKeyValueRange())
        std::printf("%6d warnings %s\n", count, qPrintable(tag));
    EXPECT_TRUE(uncaught.isEmpty()) << uncaught.join('\n').toStdString();

    // A run held on one screen, the sign-in form say, has tried little of the rest.
    for (const auto& [name, count] : seen().asKeyValueRange())
        EXPECT_GT(count, 0) << qPrintable(name) << " never showed";
    EXPECT_LT(seen().value("sign-in"), int(events) / 4);
    EXPECT_GE(launches, int((events + EVENTS_PER_LAUNCH - 1) / EVENTS_PER_LAUNCH));
    EXPECT_LE(launches, int(events) / FEWEST_EVENTS_PER_LAUNCH);
}

}  // namespace
}  // namespace melvix::test

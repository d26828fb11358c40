#pragma once

#include "app/Screens.h"
#include "classroom/board/MelvixPlayerOnline.h"
#include "classroom/control/OPTPlayOnline.h"
#include "devserver/live/ClassService.h"
#include "harness/AppTest.h"
#include "net/media/VxDecorder.h"
#include "peers/Classmate.h"
#include "peers/FakeDevices.h"
#include "shell/controls/Icon.h"
#include "support/Pictures.h"

namespace melvix::test {

namespace cmd = net::cmd;
using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr Rgb RED = 0xFF0000, GREEN = 0x00C000, BLUE = 0x0000FF, WHITE = 0xFFFFFF;

/// Stands before the server's classes and notes all that reaches them, also what they refuse.
class Wiretap : public devserver::MediaService {
public:
    explicit Wiretap(devserver::MediaService& behind) : _behind(behind) {}

    void connected(devserver::Peer& peer) override { _behind.connected(peer); }
    void disconnected(devserver::Peer& peer) override { _behind.disconnected(peer); }
    std::optional<QVariant> called(devserver::Peer& peer, const QString& method, const QVariantList& values) override {
        const auto command = net::TO_SERVER.readFrame(values.value(0).toByteArray());
        if (command) commands.push_back(*command);
        if (command && withheld.contains(command->code)) return QVariant();
        return _behind.called(peer, method, values);
    }

    std::vector<net::Command> commands;
    /// Codes that the classes do not hear of.
    std::set<uint32_t> withheld;

private:
    devserver::MediaService& _behind;
};

/// The demo pupil in class 1, whose teacher does only what the test says. Points are in board units.
class ClassTest : private FakeDevices, public AppTest {
public:
    static constexpr uint32_t ME = 1001, TEACHER = 2001;

    ClassTest() {
        settings.makers = app::screenMakers();
        server.media().setService(wiretap);
        teacher.setAutomatic(false);
        classroom::LocalDrawing::parameters = {};
        launch(PUPIL);
        openTab(Tab::Live);
    }

    void join() {
        tapText("写好汉字");
        ASSERT_NE(board(), nullptr) << texts().toStdString();
        stage->setResolution({920, 600});
        wiretap->commands.clear();
    }

    void leave() {
        pressKey(key::BACK);
        advance(50);
        pressOk();
    }

    Ref<Classmate> classmate(uint32_t uid, const QString& name = "小红") {
        auto pupil = make<Classmate>(server.rtmpUrl(), uid, name);
        sync();
        pupil->send(cmd::JOIN, {1, ""});
        sync();
        return pupil;
    }

    FakeDevices& devices() { return *this; }
    Ref<classroom::MelvixPlayerOnline> board() const { return find<classroom::MelvixPlayerOnline>(); }
    Ref<classroom::OPTPlayOnline> controller() const { return find<classroom::OPTPlayOnline>(); }
    void sync() { server.settle(clock); }

    void teach(uint32_t code, const QVariantList& fields = {}) {
        lesson.teach(code, fields);
        sync();
    }
    /// As if from the server, which would never send it.
    static void push(uint32_t code, const QVariantList& data) { net::VxDecorder::me().deliver(code, data); }

    /// A batch that visits the points and, with `ends`, closes at (0, 0).
    static QVariant batch(const std::vector<QPoint>& points, bool ends = true) {
        QVariantList entries;
        for (const QPoint point : points) entries.append(QVariant(QVariantList{1, point.x(), point.y()}));
        if (ends) entries.append(QVariant(QVariantList{0, 0, 0}));
        return entries;
    }
    /// A thick level line, 100 long.
    void rule(Rgb color, int x, int y) { lesson.teach(cmd::LINE, {8, color, 1, x, y, x + 100, y}); }

    static QPointF at(double x, double y) { return {x * 750 / 920, y * 1250 / 600}; }
    bool inked(int x, int y, Rgb color) { return colorsMatch(pixel(x, y), color, 24); }
    /// Without the controls and messages over it.
    QImage boardPicture() {
        BitmapData picture(920, 600, 0xFFFFFFFF);
        picture.draw(*board());
        return picture.image();
    }

    /// The pupil's commands of that code since the last call, each without the user id.
    std::vector<QVariantList> sent(uint32_t code) {
        sync();
        std::vector<QVariantList> found;
        std::erase_if(wiretap->commands, [&](const net::Command& command) {
            if (command.code == code && command.values[0] == ME) found.push_back(command.values.mid(1));
            return command.code == code;
        });
        return found;
    }

    /// Wakes the tool bar first.
    void pressTool(uint32_t id) {
        moveTo(at(60, 590));
        advance(550);
        for (const auto& icon : all<shell::Icon>()) {
            if (icon->ID == id) click(*icon);
        }
        advance(100);
    }
    void pressHand() {
        click(at(910, 175));
        moveTo(at(60, 590));
        sync();
    }
    void takeFloor() {
        pressHand();
        lesson.answerRequest(ME, true);
        advance(200);
    }

    /// In a window of the phone's proportions, for docs/images.
    void photograph(const QString& name) {
        stage->setResolution({1250, 750});
        saveSnapshot(name);
        stage->setResolution({920, 600});
    }

    devserver::LiveClass& lesson = *server.classes().find(1);
    devserver::ScriptedTeacher& teacher = server.classes().teacher(1);
    const Ref<Wiretap> wiretap = make<Wiretap>(server.classes());
};

/// The same, having joined.
struct InClass : ClassTest {
    void SetUp() override {
        join();
        clock.advance(2000);  // until the toast has gone
    }
};

}  // namespace melvix::test

/*
 * Lets a test start the shell without real lessons or classrooms. The constructor fills the makers
 * in the settings, so this must be done before the application is built from them; a test then
 * finds the made object on the stage and reads what it was given.
 */
#pragma once

#include "harness/AppTest.h"

namespace melvix::test {

/// The application with stand-ins for the player and the classroom, which note what they are given.
struct ShellTest : AppTest {
    struct Player : shell::LessonHost {
        void play(const QVariantMap& given) override { param = given; }
        double width() const override { return 920; }
        double height() const override { return 600; }
        QVariantMap param;
    };
    struct Board : shell::ClassBoard {
        explicit Board(Ref<shell::OnlineData> record) : record(std::move(record)) {}
        void dispose() override {}
        Ref<shell::OnlineData> record;
    };

    ShellTest() {
        settings.makers = {[] { return make<Player>(); }, [](const auto& record) { return make<Board>(record); },
                           [](const auto&, const auto&) { return make<shell::OPT>(); }};
    }

    void serve(const QString& path, const QByteArray& body, int status = 200) {
        // The handler copies the body and status, as it answers requests after this call has
        // returned.
        server.web().route(path, [=](const auto&) { return devserver::WebReply{.body = body, .status = status}; });
    }
};

}  // namespace melvix::test

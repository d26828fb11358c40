/*
 * Gives the recorder tests a running recorder on a test stage, with helpers that send pointer
 * input, put files below a scratch root and read back the records. The constructor resets the
 * shared drawing settings, hands over the board parts, then calls setup and start. The fixture
 * itself serves as the application, so messages meant for the user end up in `messages`. A typical
 * test picks a tool with use(), sends input or adds a file, and looks at codes() and last().
 */
#pragma once

#include <QBuffer>

#include "lesson/PlayTimerCounter.h"
#include "lesson/props/BanCa.h"
#include "lesson/props/BlackBorad.h"
#include "lesson/props/CommentGround.h"
#include "lesson/props/TeachGun.h"
#include "lesson/props/WhiteBoard.h"
#include "platform/io/Urls.h"
#include "recorder/MouseActionRecoder.h"
#include "shell/controls/CloseBtn.h"
#include "shell/controls/Control.h"
#include "support/StageTest.h"

namespace melvix::recorder {

using Code = lesson::ActionCodes;
using Values = std::vector<int32_t>;
using Codes = std::vector<uint32_t>;

/// A started recorder with all its parts, on a stage of 1024 by 768. It is also the application.
class RecorderTest : public test::StageTest, public shell::ITeachApplication {
public:
    RecorderTest() : StageTest(1024, 768) {
        shell::Control::APP = this;
        setInstalledRoot(test::scratchPath("root"));
        // These settings are static and outlive a test, so they are put back here to keep one test
        // from colouring the next.
        MouseAction::LINE_SIZE = 2;
        MouseAction::LINE_COLOR = MouseAction::LINE_STYLE = 0;
        MouseAction::ALPHA = 1;
        MouseAction::textFormat = {};

        recorder->setTeachGun(make<lesson::TeachGun>());
        recorder->setupBanca(make<lesson::BanCa>());
        recorder->setBlackBorad(make<lesson::BlackBorad>());
        recorder->setBlackBoardCloseBtn(make<shell::CloseBtn>());
        recorder->setWhiteBoard(make<lesson::WhiteBoard>());
        recorder->setWhiteBoardCloseBtn(make<shell::CloseBtn>());
        recorder->setRemarkBorad(make<lesson::CommentGround>());
        // Where a replayer puts it.
        recorder->whiteBoard()->setX(100);
        // With x at 100 and a width of 824 the board ends at 924, which leaves 100 free on both
        // sides of the stage.
        recorder->resizeWhiteboard(824, 768);
        recorder->setup(*StageTest::stage);
        recorder->start();
    }
    // The static pointer refers to this fixture and must not outlast it.
    ~RecorderTest() override { shell::Control::APP = nullptr; }

    void msg(const QString& text, int, Action, Action, const QString&, const QString&) override { messages << text; }
    void showTip(const QString&, const QString&, uint32_t) override {}
    void closeTip() override {}
    Stage* stage() const override { return StageTest::stage.get(); }
    uint32_t classId() const override { return 0; }
    QString swfPath() const override { return {}; }

    // The tool is static, so it belongs to the recorder class and not to this one recorder.
    static void use(uint32_t tool) { MouseActionRecoder::workMode = tool; }
    static uint32_t tool() { return MouseActionRecoder::workMode; }
    void holdShift(bool held) const { stage()->input().setModifiers({.shiftKey = held}); }
    /// A move that comes late enough to be sampled.
    void glide(QPointF point) {
        clock.advance(10);
        moveTo(point);
    }
    // Needs at least one point, since the first is read for the press and the last for the
    // release. A single point makes a click without a move.
    void draw(uint32_t tool, std::initializer_list<QPointF> points) {
        use(tool);
        press(*points.begin());
        std::for_each(points.begin() + 1, points.end(), [this](QPointF point) { glide(point); });
        release(*std::rbegin(points));
    }

    /// Two fingers down on the ends of `from`, each moved in turn to its end of `to`, and lifted.
    void pinch(QLineF from, QLineF to) const {
        InputRouter& input = stage()->input();
        input.pointerDown(from.p1(), 1);
        input.pointerDown(from.p2(), 2);
        // Between these two moves the first finger is already at its end while the second is still
        // at its start, so the recorder also sees that uneven step.
        input.pointerMove(to.p1(), 1);
        input.pointerMove(to.p2(), 2);
        input.pointerUp(to.p1(), 1);
        input.pointerUp(to.p2(), 2);
    }

    Codes codes() const {
        Codes found;
        for (const auto& record : recorder->actions()) found.push_back(record->action);
        return found;
    }
    // Call it only when a record exists.
    MouseAction& last() const { return *recorder->actions().at(recorder->actions().size() - 1); }
    // Lower-case hex. A record without data gives the same empty result as one whose data is
    // empty.
    QByteArray lastPayload() const { return last().data ? last().data->bytes().toHex() : QByteArray(); }

    /// Red on the left and blue on the right.
    static QByteArray png(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            // The half is rounded down: a width of 25 has 12 red columns and 13 blue ones.
            for (int x = 0; x < width; ++x) image.setPixel(x, y, x < width / 2 ? 0xFFFF0000 : 0xFF0000FF);
        }
        QBuffer file;
        image.save(&file, "PNG");
        return file.data();
    }
    // Returns the full path, as a file dialog would hand it over; the recorder is also given the
    // bare name below the root.
    static QString install(const QString& name, const QByteArray& bytes) {
        test::putFile(test::scratchPath("root/" + name), bytes);
        return test::scratchPath("root/" + name);
    }
    // The tool and the pointer are set before the file is asked for, because the picture lands
    // where the pointer is. Each call overwrites the same file.
    void addPicture(const QByteArray& bytes, QPointF at) {
        install("data/classFile/picture", bytes);
        use(Code::ACTION_IMG);
        moveTo(at);
        recorder->addImgFile("data/classFile/picture");
        settle();
    }

    QStringList messages;
    // Must stay declared before `recorder`, whose initializer takes the page. Both exist before
    // the constructor's body runs.
    Ref<Sprite> page = stage()->emplaceChild<Sprite>();
    Ref<MouseActionRecoder> recorder = make<MouseActionRecoder>(page, make<lesson::PlayTimerCounter>());
};

}  // namespace melvix::recorder

#pragma once

#include "lesson/file/LessonEncoder.h"
#include "lesson/file/LineStyle.h"
#include "platform/core/IGetTimer.h"

// For programs that link melvix::lesson.
namespace melvix::test {

/// Writes a lesson record by record. Each record, and each point of a stroke, comes `stepMs` after the one before.
class LessonScript : public lesson::ActionCodes {
public:
    using Path = std::vector<int32_t>;

    explicit LessonScript(int stepMs = 20) : _stepMs(stepMs) {}

    /// The stamp of what comes next.
    int now() const { return _now; }
    LessonScript& at(int milliseconds) {
        _now = milliseconds;
        return *this;
    }

    /// Returns the record, for its payload to be written.
    lesson::MouseAction& add(uint32_t code, Path path = {}, const QString& content = {}) {
        lesson::MouseAction& record = *_actions.emplace_back(make<lesson::MouseAction>());
        const bool byPoints = code == ACTION_DRAW || code == ACTION_GUN || code == ACTION_BANCA;
        for (size_t stamps = byPoints ? path.size() / 2 : 1; stamps > 0; --stamps)
            record.setTime(std::exchange(_now, _now + _stepMs));
        record.action = code;
        record.mousePath = std::move(path);
        record.content = content;
        return record;
    }

    /// Records without path and payload.
    LessonScript& then(std::initializer_list<uint32_t> codes) {
        for (const uint32_t code : codes) add(code);
        return *this;
    }

    LessonScript& stroke(Rgb color, Path path, int thickness = 6, double alpha = 1) {
        lesson::MouseAction& record = add(ACTION_DRAW, std::move(path));
        record.writeShort(thickness);
        record.writeUnsignedInt(color);
        record.writeFloat(alpha);
        return *this;
    }

    LessonScript& figure(uint32_t code, Path path, const lesson::LineStyle& style) {
        style.writeTo(add(code, std::move(path)));
        return *this;
    }

    LessonScript& text(const QString& content, QPoint point, const lesson::TextStyle& style = {},
                       lesson::TextBox box = lesson::TextBox::Plain) {
        lesson::MouseAction& record = add(ACTION_TEXT, {point.x(), point.y()}, content);
        lesson::MouseAction::textFormat = style;
        record.writeByte(int(box));
        record.writeTextFormat();
        return *this;
    }

    /// `code` opens or moves it.
    LessonScript& blackboard(uint32_t code, const QRect& place) {
        lesson::MouseAction& record = add(code, {place.x(), place.y()});
        record.writeInt(place.width());
        record.writeInt(place.height());
        return *this;
    }

    /// A record whose payload is 16-bit numbers.
    LessonScript& shorts(uint32_t code, const Path& payload, Path path = {}, const QString& content = {}) {
        lesson::MouseAction& record = add(code, std::move(path), content);
        for (const int32_t value : payload) record.writeShort(value);
        return *this;
    }

    /// On a stage of 920 by 600.
    QByteArray bytes() const { return lesson::encodeLesson({.actions = make<lesson::ActionList>(_actions)}); }

private:
    lesson::ActionList _actions;
    int _stepMs;
    int _now = 0;
};

/// A lesson's clock that moves only by hand.
struct HandClock : IGetTimer {
    double time() const override { return milliseconds / 1000; }
    void setTimer(double seconds) override { milliseconds = seconds * 1000; }
    void resume() override { paused = false; }
    void pause() override { paused = !paused; }
    void dispose() override { disposed = true; }

    double milliseconds = 0;
    bool paused = false;
    bool disposed = false;
};

}  // namespace melvix::test

#pragma once

#include <deque>

#include "recorder/boards/Surfaces.h"

namespace melvix::recorder {

/// Places texts and speech bubbles. What does not fit beneath a text waits for the next page.
class TextTool {
public:
    /// Gets what has been placed of a text, and where the last plain text was anchored.
    using Placed = std::function<void(const QString& text, QPointF position)>;

    TextTool(Recording& recording, Surfaces& surfaces, const RecorderFields& fields)
        : _recording(recording), _surfaces(surfaces), _fields(fields) {}

    void add(const QString& text, lesson::TextBox type, std::optional<QPointF> position);
    /// Places the text that waits for the page that is showing.
    void continueOnPage();

    Placed onPlaced;
    uint32_t page = 0;

private:
    struct Overflow {
        qint64 page;
        QString text;
    };

    QPoint anchor(lesson::TextBox type, std::optional<QPointF> position);
    void carryOver(const QString& rest);
    void place(const QString& text, lesson::TextBox type, QPoint at) const;

    Recording& _recording;
    Surfaces& _surfaces;
    const RecorderFields& _fields;
    QPointF _textPos;
    std::deque<Overflow> _nextPageArr;
    std::deque<Overflow> _nextPageWhiteArr;
};

}  // namespace melvix::recorder

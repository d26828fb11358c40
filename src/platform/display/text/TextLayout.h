#pragma once

#include <QTextLayout>

#include <deque>

#include "platform/display/text/RichText.h"

namespace melvix::platform {

/// A text broken into lines. Its coordinates start at the top-left corner of the first line.
class TextLayout {
public:
    struct Options {
        double width = 0;  ///< within which lines are aligned and wrapped; no line wraps at 0 or less
        bool wrap = false;
        bool ownFont = false;
        bool hinted = false;
    };
    struct Line {
        QTextLine glyphs;
        int paragraphStart;
        QRectF area;
        double baseline;

        int begin() const { return paragraphStart + glyphs.textStart(); }
        int end() const { return begin() + glyphs.textLength(); }
        double xOf(int index) const { return area.left() + glyphs.cursorToX(index - paragraphStart); }
    };

    /// `emptyFormat` gives an empty text the height of its one line.
    TextLayout(const RichText& text, const TextFormat& emptyFormat, const Options& options);

    QSizeF size() const { return _size; }
    /// Never empty.
    const std::vector<Line>& lines() const { return _lines; }
    const Line& lineOf(int index) const;
    const Line& lineAt(double y) const;

    /// The caret position nearest to a point.
    int caretAt(QPointF point) const;
    /// The character under a point, or -1.
    int characterAt(QPointF point) const;
    QRectF caretArea(int index) const;

    void paint(QPainter& painter, QPointF origin, const QRectF& visible) const;
    void paintSelection(QPainter& painter, QPointF origin, int begin, int end) const;

private:
    void addParagraph(const RichText& text, int begin, int end, const TextFormat& emptyFormat);
    QFont fontOf(const TextFormat& format) const;

    Options _options;
    std::deque<QTextLayout> _paragraphs;
    std::vector<Line> _lines;
    QSizeF _size{0, 0};
    double _nextTop = 0;
};

}  // namespace melvix::platform

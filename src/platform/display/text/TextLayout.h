#pragma once

#include <QTextLayout>

#include <memory>
#include <unordered_map>

#include "platform/display/text/RichText.h"

namespace melvix::platform {

/// A text broken into lines. Its coordinates start at the top-left corner of the first line.
///
/// A short text is shaped whole. A long one, or one that holds a word longer than any line takes, is measured
/// character by character and broken by the same rule: at word boundaries first, and anywhere within a word that no
/// line can hold. Only the parts of it that are painted are shaped, so its cost grows with its length alone; and when
/// it is made again for a text that only grew at its end, as a typed-out text does, it lays out just its last lines.
class TextLayout {
public:
    struct Options {
        double width = 0;  ///< within which lines are aligned and wrapped; no line wraps at 0 or less
        bool wrap = false;
        bool ownFont = false;
        bool hinted = false;

        bool operator==(const Options&) const = default;
    };
    struct Line {
        int from;
        int to;
        QRectF area;
        double baseline;
        int paragraph;
        int shapedLine;   ///< of its shaped paragraph; -1 where it was measured
        int decided = 0;  ///< measured: before which character all was read that decided where it ends
        double widest;    ///< of the lines up to this one
        double nextTop;   ///< where the line after it begins

        int begin() const { return from; }
        int end() const { return to; }
    };
    /// What making and painting it has cost so far, in characters: read to mark and break lines, and shaped.
    struct Cost {
        int read = 0;
        int shaped = 0;
    };

    /// `emptyFormat` gives an empty text the height of its one line. Of an `earlier` layout with the same options, of
    /// a text that this one begins with, what still holds is taken over.
    TextLayout(const RichText& text, const TextFormat& emptyFormat, const Options& options,
               std::unique_ptr<TextLayout> earlier = nullptr);
    ~TextLayout();

    QSizeF size() const { return _size; }
    /// Never empty.
    const std::vector<Line>& lines() const { return _lines; }
    const Line& lineOf(int index) const;
    const Line& lineAt(double y) const;
    /// Whether it was measured rather than shaped whole.
    bool measured() const { return _measured; }
    const Cost& cost() const { return _cost; }
    /// Lets go of the text, so that it can grow in place, and may then only be taken over by the layout of that text
    /// with more at its end. Nothing else may be asked of it.
    void releaseText();
    bool released() const { return _released; }

    /// The caret position nearest to a point.
    int caretAt(QPointF point) const;
    /// The character under a point, or -1.
    int characterAt(QPointF point) const;
    QRectF caretArea(int index) const;

    void paint(QPainter& painter, QPointF origin, const QRectF& visible) const;
    void paintSelection(QPainter& painter, QPointF origin, int begin, int end) const;

private:
    struct Paragraph;

    std::unique_ptr<QTextLayout> shape(const RichText& text, int begin, int end, bool wraps) const;
    /// Of the characters from `from` up to `to` of a measured paragraph, without those left out.
    std::unique_ptr<QTextLayout> shapePiece(const Paragraph& paragraph, int from, int to) const;
    void addShaped(int begin, int end);
    void addMeasured(int begin, int end);
    void markFrom(Paragraph& paragraph, int from);
    void measure(Paragraph& paragraph);
    void breakMeasured(Paragraph& paragraph, int from, int marked, int stable);
    void addLine(Line line, double width, const TextFormat& first);
    int resumeAfter(TextLayout& earlier);
    QFont fontOf(const TextFormat& format) const;
    double xOf(const Line& line, int index) const;
    int measuredCaret(const Line& line, double x, bool onCharacter) const;
    void paintMeasured(QPainter& painter, const Line& line, QPointF at, const QRectF& visible) const;

    RichText _text;
    TextFormat _emptyFormat;
    Options _options;
    bool _measured = false;
    bool _released = false;
    int _length = 0;  ///< of the text that was let go
    int _lookups;
    std::vector<Paragraph> _paragraphs;
    std::vector<Line> _lines;
    struct Piece {
        int end = 0;
        std::unique_ptr<QTextLayout> glyphs;
    };
    /// The shaped parts of measured lines, by their first character.
    mutable std::unordered_map<int, Piece> _pieces;
    mutable Cost _cost;
    QSizeF _size{0, 0};
    double _nextTop = 0;
};

}  // namespace melvix::platform

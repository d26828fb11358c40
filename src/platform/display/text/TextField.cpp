#include "platform/display/text/TextField.h"

#include <algorithm>

#include "platform/display/paint/Canvas.h"
#include "platform/display/text/TextEditor.h"
#include "platform/display/text/TextLayout.h"

namespace melvix::platform {
namespace {

constexpr QChar BULLET(0x25CF);
const char LINK_SCHEME[] = "event:";

RichText masked(const RichText& text) {
    RichText bullets;
    for (const auto& run : text.runs()) bullets.append(QString(run.end - run.begin, BULLET), run.format);
    return bullets;
}

}  // namespace

TextField::TextField() : _defaultFormat{.size = 12, .color = 0} {
    on(MouseEvent::CLICK, this, &TextField::followLink);
    on(MouseEvent::MOUSE_WHEEL, this, &TextField::scrollByWheel);
}

TextField::~TextField() = default;

void TextField::setText(const QString& text) {
    _wholeFormat = {};
    replaceContent({text, _defaultFormat});
}

void TextField::appendText(const QString& text) {
    if (text.isEmpty()) return;
    const TextFormat format = formatBefore(length());
    // Lines are filled from the top, so what is added at the end moves at most the last two: only they are painted
    // again, and a long text lays out only them again.
    if (!_layout || _layout->lines().size() < 2 || _editor || _scrollV != 1 || _password || isUnderlined()) {
        _text.append(text, format);
        return relayout();
    }
    const QRectF& redone = std::prev(_layout->lines().end(), 2)->area;
    const double top = std::max(0.0, textOrigin().y() + redone.top() - redone.height() / 2);
    _earlierLayout = std::move(_layout);
    _earlierLayout->releaseText();
    _text.append(text, format);
    if (top < _size.height()) contentChanged({0, top, _size.width(), _size.height() - top});
}

void TextField::setHtmlText(const QString& html) {
    _wholeFormat = {};
    replaceContent(RichText::fromHtml(html, _defaultFormat, _multiline));
}

void TextField::replaceContent(RichText text) {
    if (text == _text) return;
    // A caret at the end stays there, so that typing goes on after a text that the program put in.
    const bool atEnd = _caret == length() && _anchor == _caret;
    _text = std::move(text);
    _caret = atEnd ? length() : std::min(_caret, length());
    _anchor = atEnd ? length() : std::min(_anchor, length());
    _scrollX = 0;
    relayout();
    if (_editor) _editor->revealCaret();
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    const bool whole = begin <= 0 && end >= length();
    const TextFormat formerWhole = whole ? std::exchange(_wholeFormat, _wholeFormat.merged(format)) : _wholeFormat;
    const RichText before = _text;
    _text.applyFormat(format, begin, end);
    if (_text != before || (length() == 0 && _wholeFormat != formerWhole)) relayout();
}

TextFormat TextField::getTextFormat(int index) const {
    return _text.formatAt(index, _defaultFormat);
}

TextFormat TextField::formatBefore(int index) const {
    return _text.formatAt(index - 1, _defaultFormat.merged(_wholeFormat));
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    _defaultFormat = _defaultFormat.merged(format);
    if (length() == 0) relayout();
}

Rgb TextField::textColor() const {
    return getTextFormat().color.value_or(0);
}

void TextField::setTextColor(Rgb color) {
    _defaultFormat.color = color & 0xFFFFFF;
    setTextFormat({.color = _defaultFormat.color});
}

void TextField::setWidth(double width) {
    if (!std::isfinite(width) || width == _size.width()) return;
    const auto isAligned = [](const auto& run) {
        return run.format.align.value_or(TextAlign::Left) != TextAlign::Left;
    };
    if (_wordWrap || length() == 0 || std::ranges::any_of(_text.runs(), isAligned)) {
        _layout.reset();
        return changeContent([&] { _size.setWidth(std::max(0.0, width)); });
    }
    resize({std::max(0.0, width), _size.height()});
}

void TextField::setHeight(double height) {
    if (std::isfinite(height) && height != _size.height()) resize({_size.width(), std::max(0.0, height)});
}

bool TextField::overflowsAt(QSizeF size) const {
    return _scrollX > 0 || _scrollV > 1 || layout().size().width() + GUTTER > size.width() ||
           layout().size().height() + GUTTER > size.height();
}

bool TextField::isUnderlined() const {
    return std::ranges::any_of(_text.runs(), [](const auto& run) { return run.format.underline.value_or(false); });
}

void TextField::resize(QSizeF size) {
    // Glyphs look the same whether or not the box cuts them off; lines under them do not.
    if (_background || _border || isUnderlined()) return changeContent([&] { _size = size; });
    // Without a box drawn, only what the edges uncover or cut off changes.
    const QSizeF before = std::exchange(_size, size);
    const double width = std::max(before.width(), size.width()), height = std::max(before.height(), size.height());
    if (before.width() != size.width()) {
        const double left = std::min(before.width(), size.width());
        contentChanged({left, 0, width - left, height});
    }
    if (before.height() != size.height()) {
        const double top = std::min(before.height(), size.height());
        contentChanged({0, top, width, height - top});
    }
}

double TextField::textWidth() const {
    return length() > 0 ? std::ceil(layout().size().width()) : 0;
}

double TextField::textHeight() const {
    return length() > 0 ? layout().size().height() : 0;
}

int TextField::numLines() const {
    return int(layout().lines().size());
}

int TextField::scrollV() const {
    return _scrollV == 1 ? 1 : std::min(_scrollV, maxScrollV());
}

void TextField::setScrollV(int line) {
    line = std::clamp(line, 1, maxScrollV());
    if (std::exchange(_scrollV, line) != line) refresh();
}

int TextField::maxScrollV() const {
    const double hidden = layout().size().height() - (_size.height() - 2 * GUTTER);
    const auto& lines = layout().lines();
    const auto top = [](const auto& line) { return line.area.top(); };
    return int(std::ranges::lower_bound(lines.begin(), lines.end() - 1, hidden, {}, top) - lines.begin()) + 1;
}

void TextField::setWordWrap(bool wrap) {
    if (std::exchange(_wordWrap, wrap) != wrap) relayout();
}

void TextField::setDisplayAsPassword(bool password) {
    if (std::exchange(_password, password) != password) relayout();
}

void TextField::setEmbedFonts(bool embed) {
    if (std::exchange(_embedFonts, embed) != embed) relayout();
}

void TextField::setAntiAliasType(AntiAlias type) {
    if (std::exchange(_antiAlias, type) != type) relayout();
}

void TextField::setBackground(std::optional<Rgb> color) {
    if (std::exchange(_background, color) != color) refresh();
}

void TextField::setBorder(std::optional<Rgb> color) {
    if (std::exchange(_border, color) != color) refresh();
}

void TextField::setType(Type type) {
    if (std::exchange(_type, type) != type) refresh();
}

void TextField::setSelection(int begin, int end) {
    _anchor = std::clamp(begin, 0, length());
    _caret = std::clamp(end, 0, length());
    refresh();
    if (_editor) _editor->revealCaret();
}

PointerShape TextField::pointerShapeAt(QPointF local) const {
    if (!linkAt(local).isEmpty()) return PointerShape::Hand;
    return _selectable || _type == Type::Input ? PointerShape::Text : PointerShape::Arrow;
}

TextInput* TextField::textInput() {
    if (!_selectable && _type != Type::Input) return nullptr;
    if (!_editor) _editor = std::make_unique<TextEditor>(*this);
    return _editor.get();
}

const TextLayout& TextField::layout() const {
    if (_layout) return *_layout;

    RichText shown = _text;
    if (_editor && !_editor->composition().isEmpty()) {
        shown.replace(_caret, _caret, _editor->composition(), formatBefore(_caret).merged({.underline = true}));
    }
    const TextLayout::Options options{_size.width() - 2 * GUTTER, _wordWrap, _embedFonts,
                                      _antiAlias == AntiAlias::Advanced};
    _layout = std::make_unique<TextLayout>(_password ? masked(shown) : shown, formatBefore(0), options,
                                           std::move(_earlierLayout));
    return *_layout;
}

void TextField::relayout() {
    // A long text that only grows, as one typed out does, lays out just its end again.
    // One that let go of its text knows nothing of a change but growth.
    if (_layout || (_earlierLayout && _earlierLayout->released()))
        _earlierLayout = _layout && _layout->measured() ? std::move(_layout) : nullptr;
    _layout.reset();
    refresh();
}

QPointF TextField::textOrigin() const {
    return {GUTTER - _scrollX, GUTTER - layout().lines()[scrollV() - 1].area.top()};
}

void TextField::paintContent(Canvas& canvas) const {
    QPainterPath box;
    box.addRect(contentBounds());
    if (_background || canvas.isMask()) canvas.fillPath(box, QColor::fromRgb(_background.value_or(0)));
    if (_border) canvas.strokePath(box, 1, QColor::fromRgb(*_border));
    if (canvas.isMask() || _size.isEmpty() || (length() == 0 && !_editor)) return;

    const QPointF origin = textOrigin();
    const bool overflows = overflowsAt(_size);
    QPainter& painter = canvas.painter();
    if (overflows) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setClipRect(contentBounds(), Qt::IntersectClip);
    }
    if (_editor) _editor->paint(painter, origin);
    layout().paint(painter, origin, canvas.visibleArea() & contentBounds());
    if (overflows) painter.restore();
}

QString TextField::linkAt(QPointF local) const {
    const int index = layout().characterAt(local - textOrigin());
    const QString url = index < 0 ? QString() : getTextFormat(index).url.value_or(QString());
    return url.startsWith(LINK_SCHEME) ? url : QString();
}

void TextField::followLink(MouseEvent& event) {
    const QString url = linkAt({event.localX, event.localY});
    if (!url.isEmpty()) dispatchEvent(TextEvent(TextEvent::LINK, url.section(':', 1), true));
}

void TextField::scrollByWheel(MouseEvent& event) {
    setScrollV(scrollV() - event.delta);
}

}  // namespace melvix::platform

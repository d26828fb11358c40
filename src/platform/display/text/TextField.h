#pragma once

#include "platform/display/InteractiveObject.h"
#include "platform/display/text/RichText.h"

namespace melvix::platform {

class TextEditor;
class TextLayout;

/// A box of text, 100 by 100 at first, in black of size 12. The text keeps `GUTTER` from the edges and is cut off at
/// them. Measurements are right at once, also off the stage. Lines are separated by "\n"; "\r" is read as that too.
///
/// It sends CHANGE (bubbling) when the user has edited it, `TextEvent::TEXT_INPUT` before text is typed in, and
/// `TextEvent::LINK` (bubbling) for a click on an "event:" link.
class TextField : public InteractiveObject {
public:
    enum class Type { Dynamic, Input };
    enum class AntiAlias { Normal, Advanced };
    static constexpr double GUTTER = 2;

    TextField();
    ~TextField() override;

    const QString& text() const { return _text.plain(); }
    int length() const { return int(text().size()); }
    /// Plain text in the default format.
    void setText(const QString& text);
    void appendText(const QString& text);
    /// Knows p, br, b, i, u, font (color, size, face), a (href) and entities. Other tags are dropped, and nothing is
    /// ever loaded. Only a multi-line field breaks lines at p and br.
    void setHtmlText(const QString& html);
    QString htmlText() const { return _text.toHtml(); }

    /// Applies to the present text, or to the characters from `begin` up to `end`.
    void setTextFormat(const TextFormat& format, int begin = 0, int end = INT_MAX);
    TextFormat getTextFormat(int index = 0) const;
    /// For text that is assigned later, or typed into an empty field.
    const TextFormat& defaultTextFormat() const { return _defaultFormat; }
    void setDefaultTextFormat(const TextFormat& format);
    /// Colours the present text and whatever comes later.
    Rgb textColor() const;
    void setTextColor(Rgb color);

    /// These resize the box, and do not scale the text.
    void setWidth(double width) override;
    void setHeight(double height) override;
    /// Of the text alone, as it wraps now; 0 for an empty one.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;

    /// The first line that shows, from 1. The mouse wheel changes it too.
    int scrollV() const;
    void setScrollV(int line);
    int maxScrollV() const;

    /// Whether Enter starts a new line.
    bool multiline() const { return _multiline; }
    void setMultiline(bool multiline) { _multiline = multiline; }
    bool wordWrap() const { return _wordWrap; }
    void setWordWrap(bool wrap);
    bool displayAsPassword() const { return _password; }
    void setDisplayAsPassword(bool password);
    /// Uses the application's own font, whatever the formats name.
    bool embedFonts() const { return _embedFonts; }
    void setEmbedFonts(bool embed);
    /// `Advanced` fits unscaled glyphs to the pixel rows.
    AntiAlias antiAliasType() const { return _antiAlias; }
    void setAntiAliasType(AntiAlias type);
    std::optional<Rgb> background() const { return _background; }
    void setBackground(std::optional<Rgb> color);
    std::optional<Rgb> border() const { return _border; }
    void setBorder(std::optional<Rgb> color);

    Type type() const { return _type; }
    void setType(Type type);
    /// On at first.
    bool selectable() const { return _selectable; }
    void setSelectable(bool selectable) { _selectable = selectable; }
    /// The characters that the user may enter, with ranges as in "0-9A-F"; those after a "^" are kept out, and "\\"
    /// takes the next one literally. None allows all.
    const std::optional<QString>& restrict() const { return _restrict; }
    void setRestrict(std::optional<QString> characters) { _restrict = std::move(characters); }
    /// The most that the user may enter; 0 for no limit.
    int maxChars() const { return _maxChars; }
    void setMaxChars(int count) { _maxChars = count; }

    int caretIndex() const { return _caret; }
    int selectionBeginIndex() const { return std::min(_anchor, _caret); }
    int selectionEndIndex() const { return std::max(_anchor, _caret); }
    /// The caret is at `end`.
    void setSelection(int begin, int end);

    PointerShape pointerShapeAt(QPointF local) const override;
    TextInput* textInput() override;

protected:
    QRectF contentBounds() const override { return {QPointF(), _size}; }
    void paintContent(Canvas& canvas) const override;

private:
    friend class TextEditor;

    bool drawsGlyphs() const override { return true; }

    const TextLayout& layout() const;
    TextFormat formatBefore(int index) const;
    void replaceContent(RichText text);
    void relayout();
    void refresh() { contentChanged(contentBounds()); }
    void resize(QSizeF size);
    /// Whether the text reaches beyond a box of that size, and so is cut at its edges.
    bool overflowsAt(QSizeF size) const;
    bool isUnderlined() const;
    /// From the layout's coordinates to the field's.
    QPointF textOrigin() const;
    QString linkAt(QPointF local) const;
    void followLink(MouseEvent& event);
    void scrollByWheel(MouseEvent& event);

    RichText _text;
    TextFormat _defaultFormat;
    TextFormat _wholeFormat;  ///< applied to all the text since it was set; an emptied field goes on in it
    QSizeF _size{100, 100};
    Type _type = Type::Dynamic;
    AntiAlias _antiAlias = AntiAlias::Normal;
    std::optional<Rgb> _background;
    std::optional<Rgb> _border;
    std::optional<QString> _restrict;
    int _maxChars = 0;
    int _caret = 0;
    int _anchor = 0;
    int _scrollV = 1;
    double _scrollX = 0;
    bool _multiline = false;
    bool _wordWrap = false;
    bool _password = false;
    bool _embedFonts = false;
    bool _selectable = true;
    mutable std::unique_ptr<TextLayout> _layout;         ///< made when first needed
    mutable std::unique_ptr<TextLayout> _earlierLayout;  ///< of the text before, where some of it may still hold
    std::unique_ptr<TextEditor> _editor;                 ///< made when the field is first asked to take input
};

}  // namespace melvix::platform

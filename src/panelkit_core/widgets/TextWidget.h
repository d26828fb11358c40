#pragma once

#include "panelkit_core/Widget.h"
#include "platform/display/text/TextField.h"

namespace melvix::panelkit_core {

/// One text field with a stored format, an optional background and bevel, and an optional outline.
/// It is 0 by 18 at first. Link listeners go to the field, and are removed there.
class TextWidget : public virtual Widget {
public:
    static constexpr uint32_t TYPEID = 4;
    static constexpr uint32_t LEFT = 0;
    static constexpr uint32_t CENTER = 1;
    static constexpr uint32_t RIGHT = 2;
    static constexpr uint32_t TYPE_COMMON = 0;
    static constexpr uint32_t TYPE_INPUT = 1;
    static constexpr uint32_t TYPE_UNSEL = 2;
    /// What an editor shows in a text that has none yet.
    static inline const QString PLACEHOLDER = "文字";

    /// Setting either applies the stored format to the whole text.
    QString text() const { return _released ? QString() : _textField->text(); }
    virtual void setText(const QString& text);
    QString htmlText() const { return _textField->htmlText(); }
    void setHtmlText(const QString& html);
    /// The id in the language table; only stored.
    const QString& textID() const { return _textID; }
    void setTextID(const QString& id) { _textID = id; }

    /// Applies the stored format. Changes made through `textFormat` show after it.
    void flush() { _textField->setTextFormat(_format); }
    TextFormat& textFormat() { return _format; }
    void setTextFormat(const TextFormat& format);
    double fontSize() const { return _format.size.value_or(0); }
    void setFontSize(double size);
    bool fontBold() const { return _format.bold.value_or(false); }
    void setFontBold(bool bold);
    virtual Rgb textColor() const = 0;
    virtual void setTextColor(OptionalRgb color) = 0;
    /// A value other than `LEFT`, `CENTER` and `RIGHT` is only stored as `alignType`.
    uint32_t align() const;
    void setAlign(uint32_t align);
    uint32_t alignType() const { return _alignType; }
    void setAlignType(uint32_t align) { _alignType = align; }

    /// Several lines and word wrap together.
    bool multiline() const { return _textField->multiline(); }
    void setMultiline(bool multiline);
    uint32_t wrapFlg() const { return _textField->wordWrap(); }
    void setWrapFlg(uint32_t flag) { setMultiline(flag == 1); }
    uint32_t type() const { return _textField->type() == TextField::Type::Input ? TYPE_INPUT : TYPE_COMMON; }
    virtual void setType(uint32_t type);
    bool isPassword() const { return _textField->displayAsPassword(); }
    void setIsPassword(bool password) { _textField->setDisplayAsPassword(password); }

    /// These size the widget and its field. Only `setSize` redraws the background.
    void setWidth(double width) override;
    void setHeight(double height) override;
    /// The width that `autoGrow` gives a wrapping text; 0 for the text's own.
    void setMaxWidth(uint32_t width) { _maxWidth = width; }
    /// Sizes the widget to its text, as that wraps now.
    virtual void autoGrow() = 0;
    void lockTo(const DisplayObject& target, bool changeHeight = false, double padding = 0);
    int textWidth() const { return int(_textField->textWidth()); }
    int textHeight() const { return int(_textField->textHeight()); }

    OptionalRgb bgColor() const { return _bgColor; }
    void setBgColor(OptionalRgb color);
    /// The bevel's top and left edges; without it there is no bevel.
    OptionalRgb ltBorder() const { return _lightBorder; }
    void setLtBorder(OptionalRgb color);
    /// Its right and bottom edges; without it they take the light colour.
    OptionalRgb rbBorder() const { return _darkBorder; }
    void setRbBorder(OptionalRgb color);
    /// A hard outline around the glyphs.
    OptionalRgb fontBorder() const { return _filterColor; }
    OptionalRgb filterColor() const { return _filterColor; }
    void setFontBorder(OptionalRgb color);
    /// A soft glow of the whole widget; `round` is its strength.
    void light(Rgb color, double size, double round, bool inner = false);

    /// Null once released.
    Ref<TextField> textField() const { return _released ? nullptr : _textField; }

    void addEventListener(EventName type, Listener listener) override;
    void unsetup() override;
    QString className() const override { return "VxText"; }
    WrittenElement describe() override;

    std::optional<Filter> filter;  ///< the glow made last

    /// What `autoGrow` adds to the text's width and to its height.
    static constexpr int MARGIN = 6;

protected:
    /// The text is assigned in `created`, so that a derived class's `setText` gets it.
    TextWidget(QString text, const QString& font, double size, OptionalRgb border);

    void created() override;
    void applySize(int width, int height) override;
    /// The user has changed the text.
    virtual void edited();
    /// Attributes that stand between the text and its id.
    virtual void describeBindings(WrittenElement& /*element*/) const {}

    QSizeF grownSize() const;
    /// Gives `copy` the format, size and colours, and `content` as its text. The alignment is copied as a number only.
    void copyLook(TextWidget& copy, const QString& content) const;

    const Ref<TextField> _textField = make<TextField>();
    TextFormat _format;

private:
    void repaintBackground() { TextWidget::applySize(int(_width), int(_height)); }

    QString _firstText;
    QString _textID;
    uint32_t _maxWidth = 200;
    uint32_t _alignType = LEFT;
    OptionalRgb _filterColor = NO_COLOR;
    OptionalRgb _bgColor = NO_COLOR;
    OptionalRgb _lightBorder = NO_COLOR;
    OptionalRgb _darkBorder = NO_COLOR;
    bool _released = false;
};

}  // namespace melvix::panelkit_core

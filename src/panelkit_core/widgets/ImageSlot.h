#pragma once

#include "panelkit_core/widgets/MirrorBox.h"
#include "panelkit_core/widgets/TextWidget.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"

namespace melvix::panelkit_core {

/// A slot of fixed size for one picture, which is stretched over it inside an even margin. A mirror box that is added
/// becomes its skin. It takes all pointer events as its own, and hears clicks once it has drawn.
class ImageSlot : public virtual Widget, public IVxContainer, public IClearVirtualBackground {
public:
    using Callback = std::function<void(MouseEvent&)>;

    static constexpr int DEFAULT_SIDE = 60;

    /// Loads a picture; of overlapping loads the latest wins. "" takes the picture off, and leaves a load running.
    void setLogo(const QString& url);
    const QString& url() const { return _url; }
    /// The canvas. It keeps the size that the first picture gave it, until `disposeLogoData`.
    const Ref<BitmapData>& logoData() const { return _canvas; }
    void setLogoData(const Ref<BitmapData>& picture);
    bool hasLogoData() const { return _hasLogoData; }
    void disposeLogoData();
    /// Null until the first draw.
    const Ref<Bitmap>& logoImg() const { return _logoImg; }
    /// Each loaded picture sets it anew.
    void setPadding(int padding) { _padding = padding; }

    bool hasSkin() const { return _skin != nullptr; }
    /// A glow around the skin.
    bool selected() const { return _skin && !_skin->filters().empty(); }
    void setSelected(bool selected);

    /// The count badge, which shows "0" until the next `setNum`.
    bool showNum() const { return _showNum; }
    void setShowNum(bool show);
    uint32_t num() const { return _num; }
    void setNum(uint32_t num);

    void insertChild(Ref<DisplayObject> child, int index) override;
    void unsetup() override;
    void setEditorMode() override;
    void clearVirtualBackground() override;
    QString className() const override { return "VxImageBox"; }
    WrittenElement describe() override;

    int id = 0;          ///< free for the owner
    int bgShapeFlg = 0;  ///< 1 while the editor's placeholder shows

protected:
    static constexpr uint32_t OPAQUE_BLACK = 0xFF000000;

    ImageSlot(Callback callback, int width, int height, bool isAlpha);

    /// The arrival gets null for a failure.
    virtual void loadLogo(const QString& url, PictureArrival arrival) = 0;
    virtual void logoArrived(const Ref<BitmapData>& picture) = 0;
    virtual Ref<TextWidget> makeBadge(const QString& text, Rgb color) const = 0;
    /// The canvas has been emptied by a null picture.
    virtual void canvasCleared() {}

    /// Shows a picture with the margin that centres it across.
    void fit(const Ref<BitmapData>& picture);
    void applySize(int width, int height) override;
    void draw() override;
    /// Gives `copy` the size and the `data`, and nothing else.
    Ref<Widget> copiedInto(const Ref<ImageSlot>& copy) const;

    QString _url;

private:
    bool prepareCanvas();
    void buildNumShower();
    void paintPlaceholder();
    void clicked(MouseEvent& event);

    Callback _callback;
    bool _isAlpha;
    QString _requestedUrl;
    Ref<BitmapData> _canvas;
    Ref<Bitmap> _logoImg;
    Ref<MirrorBox> _skin;
    Ref<TextWidget> _numShower;
    Ref<Shape> _placeholder = make<Shape>();
    int _padding = 2;
    uint32_t _num = 0;
    bool _showNum = false;
    bool _hasLogoData = false;
};

}  // namespace melvix::panelkit_core

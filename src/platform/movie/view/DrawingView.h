#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/movie/view/Library.h"

namespace melvix::platform::swf {

/// Shows a shape, morph or text of a movie.
class DrawingView : public DisplayObject {
public:
    DrawingView(Ref<Library> library, Ref<const Drawing> drawing);
    ~DrawingView() override;

    void setDrawing(Ref<const Drawing> drawing);

protected:
    QRectF contentBounds() const override { return _drawing->bounds(); }
    void paintContent(Canvas& canvas) const override;
    std::optional<QRectF> contentRectangle() const override;

private:
    void paintArea(Canvas& canvas, const Figure& figure) const;
    void paintLine(Canvas& canvas, const Figure& figure) const;
    /// Tells the library which halvings of its bitmaps the view now shows, for all its figures, painted or not.
    void noteHalvings(const Canvas& canvas) const;

    Ref<Library> _library;
    Ref<const Drawing> _drawing;
    Budget::Share _share;
    mutable std::vector<std::pair<CharacterId, int>> _halvings;  ///< of the bitmaps shown at the last painting
};

}  // namespace melvix::platform::swf

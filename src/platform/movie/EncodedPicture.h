#pragma once

#include <QImage>

#include "platform/display/DisplayObject.h"

namespace melvix::platform {

/// A picture that is decoded only when it is first painted, so one that is replaced before then costs nothing, and
/// at the size that it is painted at, so one shown smaller than it is costs what its size on the screen does. It is
/// decoded again when it is painted larger. Bytes that cannot be decoded show nothing.
class EncodedPicture : public DisplayObject {
public:
    EncodedPicture(QByteArray bytes, QSize size) : _bytes(std::move(bytes)), _size(size) {}
    ~EncodedPicture() override;

protected:
    QRectF contentBounds() const override { return {QPointF(), _size}; }
    void paintContent(Canvas& canvas) const override;

private:
    QByteArray _bytes;
    QSize _size;
    mutable std::optional<QImage> _image;
    mutable QSize _decodedFor;  ///< the size on the screen that `_image` was decoded for
};

}  // namespace melvix::platform

#pragma once

#include <QImage>
#include <QTransform>

#include <vector>

#include "platform/display/Effects.h"

namespace melvix::platform {

/// `area` with the margin into which the filters can spread it.
QRectF withFilterReach(const QRectF& area, const std::vector<Filter>& filters);

/// Both work in place on premultiplied pixels. `toPixels` says how large the filter's lengths are.
void applyFilter(QImage& image, const Filter& filter, const QTransform& toPixels);
void applyColorTransform(QImage& image, const ColorTransform& transform);

}  // namespace melvix::platform

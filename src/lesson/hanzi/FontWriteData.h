#pragma once

#include <QRectF>

#include "platform/core/Xml.h"

namespace melvix::lesson {

/// The rectangles through which one stroke is revealed, in their order.
class FontWriteData {
public:
    /// `data` is an "rc" element.
    void format(const Xml& data);
    /// None past the end.
    std::optional<QRectF> getRect(size_t step) const;

    uint32_t id = 0;

private:
    std::vector<QRectF> _rectangles;
};

}  // namespace melvix::lesson

/*
 * Reads the sides of a stroke's rectangles from XML and serves them by index; an empty result
 * tells the caller that the stroke is finished.
 */
#include "lesson/hanzi/FontWriteData.h"

#include "platform/core/Numbers.h"

namespace melvix::lesson {

void FontWriteData::format(const Xml& data) {
    id = toUint32(data.attribute("id"));
    for (const Xml& rectangle : data.children("v")) {
        const auto side = [&](const char* name) { return double(toInt32(rectangle.child(name).text())); };
        // The sides are corners, not sizes: l 10 and r 30 give a width of 20.
        _rectangles.emplace_back(QPointF(side("l"), side("t")), QPointF(side("r"), side("b")));
    }
}

std::optional<QRectF> FontWriteData::getRect(size_t step) const {
    return step < _rectangles.size() ? std::optional(_rectangles[step]) : std::nullopt;
}

}  // namespace melvix::lesson

/*
 * Collects points contour by contour and hands them out again through one cursor, which crosses
 * from contour to contour, skips empty ones and stays at the end until `reset`.
 */
#include "lesson/hanzi/FontLineData.h"

namespace melvix::lesson {

void FontLineData::addPoint(uint32_t x, uint32_t y) {
    if (_contours.empty()) addLine();
    _contours.back().push_back({x, y});
}

std::optional<FontXY> FontLineData::point() {
    for (; _contour < _contours.size(); ++_contour, _point = 0) {
        if (_point < _contours[_contour].size()) return _contours[_contour][_point++];
    }
    return std::nullopt;
}

size_t FontLineData::point_count() const {
    size_t count = 0;
    for (const auto& contour : _contours) count += contour.size();
    return count;
}

}  // namespace melvix::lesson

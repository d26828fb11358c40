#pragma once

#include "platform/display/text/TextField.h"

namespace melvix::platform {

struct LineMetrics {
    int offset;  ///< of the line's first character in the text
    double height;
    double leading;
};

/// The lines of a field whose text is all in one format, as it wraps now.
std::vector<LineMetrics> lineMetricsOf(const TextField& field);

}  // namespace melvix::platform

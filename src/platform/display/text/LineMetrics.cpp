/*
 * Lays out a field's text afresh with the field's own settings and reports each line's start,
 * height and leading.
 */
#include "platform/display/text/LineMetrics.h"

#include "platform/display/text/TextLayout.h"

namespace melvix::platform {

std::vector<LineMetrics> lineMetricsOf(const TextField& field) {
    const TextFormat format = field.getTextFormat();
    // The layout must match how the field wraps, so the gutter is taken off the width on both
    // sides.
    const TextLayout layout({field.text(), format}, format,
                            {.width = field.localBounds().width() - 2 * TextField::GUTTER,
                             .wrap = field.wordWrap(),
                             .ownFont = field.embedFonts(),
                             .hinted = field.antiAliasType() == TextField::AntiAlias::Advanced});
    std::vector<LineMetrics> lines;
    for (const auto& line : layout.lines())
        lines.push_back({line.begin(), line.area.height(), double(format.leading.value_or(0))});
    return lines;
}

}  // namespace melvix::platform

/*
 * Converts a line style between the process-wide tool settings, the struct and a record's payload.
 * Reading and writing both begin with four fixed values and then follow one list of extras for the
 * kind, which keeps their order the same. An arrow therefore takes 16 bytes: 12 fixed ones and two
 * shorts.
 */
#include "lesson/file/LineStyle.h"

#include "lesson/file/MouseAction.h"

namespace melvix::lesson {
namespace {

/// The values that follow the kind, in their order.
std::vector<int LineStyle::*> extrasOf(LineStyle::Kind kind) {
    switch (kind) {
        case LineStyle::Dashed: return {&LineStyle::dash};
        case LineStyle::Arrow: return {&LineStyle::arrowLength, &LineStyle::arrowAngle};
        case LineStyle::DashedArrow: return {&LineStyle::dash, &LineStyle::arrowLength, &LineStyle::arrowAngle};
        case LineStyle::Wavy: return {&LineStyle::waveLength, &LineStyle::waveHeight};
        case LineStyle::Double: return {&LineStyle::gap};
        // A solid line and an unknown kind have no extras, so nothing more is read or written for
        // them.
        default: return {};
    }
}

}  // namespace

LineStyle LineStyle::current() {
    return {.thickness = int(MouseAction::LINE_SIZE),
            .color = MouseAction::LINE_COLOR,
            .alpha = MouseAction::ALPHA,
            .kind = Kind(MouseAction::LINE_STYLE),
            .dash = int(MouseAction::LINE_BROKE),
            .arrowLength = int(MouseAction::LINE_ALEN),
            .arrowAngle = int(MouseAction::LINE_ARROW),
            .waveLength = int(MouseAction::LINE_WLEN),
            .waveHeight = int(MouseAction::LINE_WHEIGH),
            .gap = int(MouseAction::LINE_DPAD)};
}

LineStyle LineStyle::readFrom(MouseAction& record) {
    // Braces evaluate their values from left to right, so the reads follow the stored order.
    // Extras that the kind lacks stay 0.
    LineStyle style{record.readShort(), record.readUnsignedInt(), record.readFload(), Kind(record.readShort())};
    for (const auto extra : extrasOf(style.kind)) style.*extra = record.readShort();
    return style;
}

void LineStyle::writeTo(MouseAction& record) const {
    // Shorts keep the low 16 bits, so a thickness beyond that range does not survive.
    record.writeShort(thickness);
    record.writeUnsignedInt(color);
    record.writeFloat(alpha);
    record.writeShort(kind);
    for (const auto extra : extrasOf(kind)) record.writeShort(this->*extra);
}

}  // namespace melvix::lesson

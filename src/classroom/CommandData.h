#pragma once

#include <QVariant>

#include "classroom/tools/Ink.h"

namespace melvix::classroom {

/// The values of a command from the server, by position; docs/protocol.md has the layouts. A missing one reads as
/// zero or empty.
class CommandData {
public:
    explicit CommandData(QVariantList values) : _values(std::move(values)) {}

    int status() const { return whole(0); }
    uint32_t author() const { return id(1); }

    QVariant at(int index) const { return _values.value(index); }
    int whole(int index) const { return at(index).toInt(); }
    uint32_t id(int index) const { return at(index).toUInt(); }
    double real(int index) const { return at(index).toDouble(); }
    bool flag(int index) const { return whole(index) == 1; }
    Rgb color(int index) const { return Rgb(whole(index)) & 0xFFFFFF; }
    QString text(int index) const { return at(index).toString(); }
    /// Two numbers in a row.
    QPointF point(int index) const { return {real(index), real(index + 1)}; }

    PointList points(int index) const {
        PointList points;
        for (const QVariant& entry : at(index).toList()) {
            const CommandData values(entry.toList());
            points.push_back({values.point(1), values.whole(0) == 0});
        }
        return points;
    }

private:
    QVariantList _values;
};

}  // namespace melvix::classroom

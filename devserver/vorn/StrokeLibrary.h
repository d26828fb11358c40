#pragma once

#include "devserver/vorn/Table.h"

namespace melvix::devserver {

/// The stroke-vector service. Its file gives each character's strokes in writing order, each with its `type` and the
/// `path` of a `BrushStroke`; the outlines and reveal rectangles of a description are worked out from those.
class StrokeLibrary {
public:
    explicit StrokeLibrary(QString file) : _file(std::move(file)) {}

    QJsonObject answer(const QJsonObject& request);

private:
    QString _file;
};

}  // namespace melvix::devserver

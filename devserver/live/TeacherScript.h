#pragma once

#include <QJsonObject>

#include "net/media/codec/CommandCodec.h"

namespace melvix::devserver {

/// What a teacher does in a class, and when. Each entry of its file has `at`, in seconds, and one of:
///
/// - `do`: a command code, with its `fields` after the author; "$web/" in a text stands for the server's web root;
/// - `draw`, `point` or `erase`: a list of [x, y] that is passed through smoothly; a pen has a `color`;
/// - `write`: a character of the stroke library, with `x`, `y`, `size`, `color` and perhaps a `group`;
/// - `say`: words for the voice track, which the build makes.
struct TeacherScript {
    struct Step {
        double at;
        net::Command command;
    };

    /// `characters` is the stroke library's.
    static TeacherScript read(const QJsonObject& script, const QJsonObject& characters, const QString& webRoot);

    std::vector<Step> steps;  ///< by time
    double length = 0;        ///< after which it begins again
};

}  // namespace melvix::devserver

#pragma once

#include "lesson/file/ActionFile.h"

namespace melvix::lesson {

/// The compressed bytes of a lesson, always in the current version and with `MouseAction::FLYX`; `version` and
/// `frames` are not read. Texts are cut to 65,535 bytes at a character boundary, and a record's stamps to 65,535.
QByteArray encodeLesson(const ActionFile& file);

}  // namespace melvix::lesson

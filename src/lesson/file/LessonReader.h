#pragma once

#include "lesson/file/ActionFile.h"

namespace melvix::lesson {

/// Reads a lesson file of any version, compressed or not, and leaves the inflated bytes in `bytes`. A file that is cut
/// short gives the records before the cut. Null for what is no lesson, ends within the header or exceeds the limits.
Ref<ActionFile> readLesson(ByteBuffer& bytes);

}  // namespace melvix::lesson

/*
 * Describes a lesson in one line of Chinese text, from its version, class id and courseware path.
 */
#include "lesson/file/ActionFile.h"

#include "platform/core/Numbers.h"

namespace melvix::lesson {

QString ActionFile::toString() const {
    return "[ActionFile] 文件版本：" + numberText(version) + "，课程ID：" + QString::number(classid) + "，课件路径：" +
           swfPath;
}

}  // namespace melvix::lesson

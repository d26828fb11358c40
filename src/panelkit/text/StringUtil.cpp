#include "panelkit/text/StringUtil.h"

namespace melvix::panelkit {

QString StringUtil::properCase(const QString& text) {
    QString result = text.toLower();
    raiseNextWord(result, 0);
    if (const qsizetype at = findLoneI(result); at >= 0) result[at] = u'I';
    return result;
}

}  // namespace melvix::panelkit

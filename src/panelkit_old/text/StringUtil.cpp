#include "panelkit_old/text/StringUtil.h"

#include <QRegularExpression>

namespace melvix::panelkit_old {

QString StringUtil::properCase(const QString& text) {
    static const QRegularExpression sentenceEnd("[.?;!]");
    QString result = text.toLower();
    for (qsizetype at = 0; at >= 0;) at = result.indexOf(sentenceEnd, raiseNextWord(result, at));
    for (qsizetype at = findLoneI(result); at >= 0; at = findLoneI(result, at)) result[at] = u'I';
    return result;
}

}  // namespace melvix::panelkit_old

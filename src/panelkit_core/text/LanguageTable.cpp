/*
 * Fills the table from lines of text; a later line replaces an earlier one with the same id.
 */
#include "panelkit_core/text/LanguageTable.h"

namespace melvix::panelkit_core {

namespace {

void replaceFirst(QString& text, QStringView escape, QChar character) {
    if (const qsizetype at = text.indexOf(escape); at >= 0) text.replace(at, escape.size(), character);
}

}  // namespace

void LanguageTable::read(const QStringList& lines, QString (*trimRight)(const QString&)) {
    for (QString line : lines) {
        if (line.startsWith(u'#')) continue;
        replaceFirst(line, u"\\r", u'\r');
        replaceFirst(line, u"\\n", u'\n');
        const qsizetype colon = line.indexOf(u':');
        // Only the first colon separates, so "a:b:c ## x" stores "b:c" under "a", provided
        // trimRight drops the space.
        if (colon >= 0) insert(line.left(colon), trimRight(line.mid(colon + 1).section("##", 0, 0)));
    }
}

}  // namespace melvix::panelkit_core

#pragma once

#include <QStringList>
#include <QVariantMap>

#include <optional>

#include "platform/core/Basics.h"

namespace melvix::panelkit_core {

/// The string utilities that do not depend on what counts as white space. Searches are literal, lengths count 16-bit
/// units, and a null text counts as empty unless said otherwise.
class TextOperations {
public:
    static constexpr char BASE64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

    /// These five give "" when what they look for does not occur.
    static QString afterFirst(const QString& text, const QString& part);
    static QString afterLast(const QString& text, const QString& part);
    static QString beforeFirst(const QString& text, const QString& part);
    static QString beforeLast(const QString& text, const QString& part);
    static QString between(const QString& text, const QString& start, const QString& end);

    /// A null text holds nothing, not even the empty part.
    static bool beginsWith(const QString& text, const QString& start);
    static bool endsWith(const QString& text, const QString& end);
    static bool contains(const QString& text, const QString& part);
    /// Counts without overlap; the empty part occurs before every unit and at the end.
    static uint32_t countOf(const QString& text, const QString& part, bool caseSensitive = true);
    static QString remove(QString text, const QString& part, bool caseSensitive = true);

    /// Swaps the case of the first word character only.
    static QString swapCase(QString text);
    static bool isEmpty(const QString& text) { return text.isEmpty(); }
    static bool isNumeric(const QString& text);
    static bool converBoolean(const QString& value) { return value.toLower() == u"true"; }
    static uint32_t wordCount(const QString& text);

    /// These fill with the first character of `pad`; an empty pad leaves the text as it is.
    static QString ljust(const QString& text, uint32_t width, const QString& pad = " ");
    static QString rjust(const QString& text, uint32_t width, const QString& pad = " ");
    static QString center(const QString& text, uint32_t width, const QString& pad = " ");
    /// These fill with whole copies of `pad`, and so may pass `length`.
    static QString padLeft(const QString& text, const QString& pad, uint32_t length);
    static QString padRight(const QString& text, const QString& pad, uint32_t length);
    static QString repeat(const QString& text, uint32_t count = 1) { return text.repeated(count); }

    static QString reverse(QString text);
    static QString quote(QString text);
    static QString stripTags(QString text);
    /// Of the low byte of each unit.
    static QString base64Encode(const QString& text);
    static uint32_t editDistance(const QString& source, const QString& target);
    /// From 0 for nothing in common to 1 for equal texts.
    static double similarity(const QString& source, const QString& target);
    /// `path` as seen from the folder `base`; unchanged when they have no first part in common.
    static QString relativePath(const QString& base, const QString& path, const QString& delimiter = "/");

    /// Replaces "{name}" or "{index}", one after the other, so that an inserted text is searched for the later ones.
    static QString supplant(QString text, const QVariantMap& values);
    static QString supplant(QString text, const QStringList& values);
    /// Fills "{0}", "{1}", … in one pass; one without an argument becomes "{}". No arguments leave the text alone.
    static QString replaceValueByIndex(const QString& text, const QStringList& arguments = {});

    static QString dictionaryKeyToString(const QVariantMap& map) { return map.keys().join(u','); }
    /// Milliseconds since 1970.
    static QString getTimeTick();
    /// Always the null text.
    static QString trimHtmlText(const QString&) { return {}; }

protected:
    /// An ASCII letter, a digit or "_".
    static bool isWordCharacter(QChar character);
    /// Upper-cases the first word character at or after `from`; gives its position, or the length without one.
    static qsizetype raiseNextWord(QString& text, qsizetype from);
    /// The position of the next "i" that is a word of its own, or -1.
    static qsizetype findLoneI(const QString& text, qsizetype from = 0);
};

}  // namespace melvix::panelkit_core

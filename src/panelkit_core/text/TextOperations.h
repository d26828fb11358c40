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
    static QString afterFirst(const QString& p_string, const QString& p_char);
    static QString afterLast(const QString& p_string, const QString& p_char);
    static QString beforeFirst(const QString& p_string, const QString& p_char);
    static QString beforeLast(const QString& p_string, const QString& p_char);
    static QString between(const QString& p_string, const QString& p_start, const QString& p_end);

    /// A null text holds nothing, not even the empty part.
    static bool beginsWith(const QString& p_string, const QString& p_begin);
    static bool endsWith(const QString& p_string, const QString& p_end);
    static bool contains(const QString& p_string, const QString& p_char);
    /// Counts without overlap; the empty part occurs before every unit and at the end.
    static uint32_t countOf(const QString& p_string, const QString& p_char, bool p_caseSensitive = true);
    static QString remove(const QString& p_string, const QString& p_remove, bool p_caseSensitive = true);

    /// Swaps the case of the first word character only.
    static QString swapCase(QString p_string);
    static bool isEmpty(const QString& p_string) { return p_string.isEmpty(); }
    static bool isNumeric(const QString& p_string);
    static bool converBoolean(const QString& value) { return value.toLower() == u"true"; }
    static uint32_t wordCount(const QString& p_string);

    /// These fill with the first character of `p_pad`; an empty pad leaves the text as it is.
    static QString ljust(const QString& p_string, uint32_t p_width, const QString& p_pad = " ");
    static QString rjust(const QString& p_string, uint32_t p_width, const QString& p_pad = " ");
    static QString center(const QString& p_string, uint32_t p_width, const QString& p_pad = " ");
    /// These fill with whole copies of `p_padChar`, and so may pass `p_length`.
    static QString padLeft(const QString& p_string, const QString& p_padChar, uint32_t p_length);
    static QString padRight(const QString& p_string, const QString& p_padChar, uint32_t p_length);
    static QString repeat(const QString& p_string, uint32_t p_count = 1) { return p_string.repeated(p_count); }

    static QString reverse(QString p_string);
    static QString quote(QString p_string);
    static QString stripTags(QString p_string);
    /// Of the low byte of each unit.
    static QString base64Encode(const QString& p_string);
    static uint32_t editDistance(const QString& p_source, const QString& p_target);
    /// From 0 for nothing in common to 1 for equal texts.
    static double similarity(const QString& p_source, const QString& p_target);
    /// `p_path` as seen from the folder `p_base`; unchanged when they have no first part in common.
    static QString relativePath(const QString& p_base, const QString& p_path, const QString& p_delim = "/");

    /// Replaces "{name}" or "{index}", one after the other, so that an inserted text is searched for the later ones.
    static QString supplant(QString p_string, const QVariantMap& values);
    static QString supplant(QString p_string, const QStringList& values);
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

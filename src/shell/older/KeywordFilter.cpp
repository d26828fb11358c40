/*
 * Turns the typed text into a list of patterns once, and then tests each name against them. An
 * empty text gives one empty pattern, which every name matches.
 */
#include "shell/older/KeywordFilter.h"

namespace melvix::shell::playui {

KeywordFilter::KeywordFilter(QString text) {
    static const QRegularExpression operators("[*+?？.。]");
    // Commas are looked for first: "a.b,c" becomes the terms "a.b" and "c", and is not taken as
    // one expression.
    const QString comma = text.contains(',') ? "," : "，";
    _anyTerm = text.contains(comma);
    const bool isExpression = !_anyTerm && text.contains(operators);

    for (const QString& term : isExpression ? QStringList{text} : text.split(_anyTerm ? comma : " ")) {
        const QRegularExpression pattern(isExpression ? text.replace("？", "?").replace("。", ".") : term);
        _terms.append(pattern.isValid() ? pattern : QRegularExpression(QRegularExpression::escape(term)));
    }
}

bool KeywordFilter::matches(const QString& name) const {
    const auto found = [&](const QRegularExpression& term) { return name.contains(term); };
    return _anyTerm ? std::ranges::any_of(_terms, found) : std::ranges::all_of(_terms, found);
}

}  // namespace melvix::shell::playui

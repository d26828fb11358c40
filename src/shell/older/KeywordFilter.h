#pragma once

#include <QRegularExpression>

namespace melvix::shell::playui {

/// Tests names against what the user typed: any of several terms between commas, one expression, or all of several
/// terms between blanks. A term is a regular expression or, when it is no valid one, plain text.
class KeywordFilter {
public:
    explicit KeywordFilter(QString text);

    bool matches(const QString& name) const;

private:
    QList<QRegularExpression> _terms;
    bool _anyTerm = false;
};

}  // namespace melvix::shell::playui

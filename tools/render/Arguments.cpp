/*
 * Checks the words of a command against its usage text, which thus serves as the grammar too.
 * Failures come back as results, with a message for the user.
 */
#include "render/Arguments.h"

#include <cmath>

namespace melvix::render {

Result<Arguments> Arguments::parse(const QStringList& words, const QString& usage) {
    // "--page N [--zoom Z] [--flat]" becomes "--page", "N", "[--zoom", "Z]" and "[--flat]", so the
    // brackets tell the kinds of option apart.
    const QStringList known = usage.split(' ');
    Arguments arguments;
    for (qsizetype index = 0; index < words.size(); ++index) {
        const QString& word = words[index];
        const bool isOption = word.startsWith("--");
        if (!isOption && arguments._file.isEmpty()) {
            arguments._file = word;
        } else if (isOption && known.contains('[' + word + ']')) {
            arguments._options[word.sliced(2)] = QString();
        } else if (isOption && (known.contains(word) || known.contains('[' + word))) {
            // The next word is taken whatever it looks like, so a negative number works as a
            // value.
            if (++index == words.size()) return Failure{word + " needs a value"};
            arguments._options[word.sliced(2)] = words[index];
        } else {
            return Failure{"unexpected " + word};
        }
    }

    if (arguments._file.isEmpty()) return Failure{"no file is given"};
    for (const QString& word : known) {
        if (word.startsWith("--") && !arguments.has(word.sliced(2))) return Failure{word + " is missing"};
    }
    return arguments;
}

Result<double> Arguments::number(const QString& option) const {
    bool ok = false;
    const double value = text(option).toDouble(&ok);
    // An option that is absent has an empty text and fails here, so ask `has` first for an
    // optional one. The second test turns away "inf" and "nan", which the conversion accepts.
    if (!ok || !std::isfinite(value)) return Failure{"--" + option + " needs a number"};
    return value;
}

Result<int> Arguments::wholeNumber(const QString& option) const {
    bool ok = false;
    const int value = text(option).toInt(&ok);
    if (!ok) return Failure{"--" + option + " needs a whole number"};
    return value;
}

}  // namespace melvix::render

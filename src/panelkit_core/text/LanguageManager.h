#pragma once

#include "panelkit_core/text/LanguageTable.h"
#include "panelkit_core/text/TextOperations.h"

namespace melvix::panelkit_core {

/// Looks texts up in the table that a kit's `Analyzer` has read. Each kit has a table of its own.
template <class Analyzer>
class LanguageManager {
public:
    /// Shares the analyzer's table, so later changes to it show in lookups.
    static void setup(const Analyzer& analyzer) { _languages = analyzer.languages; }

    /// The text with its numbered placeholders filled; "" without a table or an entry.
    static QString getTranslation(const QString& translationId, const QStringList& arguments = {}) {
        return _languages ? TextOperations::replaceValueByIndex(_languages->value(translationId), arguments)
                          : QString();
    }

    static QString translationOr(const QString& translationId, const QString& literal) {
        const QString translation = getTranslation(translationId);
        return translation.isEmpty() ? literal : translation;
    }

private:
    static inline Ref<const LanguageTable> _languages;
};

}  // namespace melvix::panelkit_core

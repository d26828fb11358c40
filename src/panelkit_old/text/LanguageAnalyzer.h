#pragma once

#include "panelkit_core/text/DataAnalyzer.h"
#include "panelkit_core/text/LanguageManager.h"
#include "panelkit_old/text/StringUtil.h"

namespace melvix::panelkit_old {

/// Reads a language file whose lines end in CR LF, and in nothing else.
class LanguageAnalyzer : public panelkit_core::DataAnalyzer {
public:
    using DataAnalyzer::DataAnalyzer;

    void analyze(const QString& data) override {
        languages->read(data.split("\r\n"), StringUtil::trimRight);
        onAnalyzeComplete();
    }

    const Ref<panelkit_core::LanguageTable> languages = std::make_shared<panelkit_core::LanguageTable>();
};

using LanguageManager = panelkit_core::LanguageManager<LanguageAnalyzer>;

}  // namespace melvix::panelkit_old

#pragma once

#include "panelkit/text/DataAnalyzer.h"
#include "panelkit/text/StringUtil.h"
#include "panelkit_core/text/LanguageManager.h"

namespace melvix::panelkit {

/// Reads a language file; every carriage return and every line feed ends a line.
class LanguageAnalyzer : public DataAnalyzer {
public:
    using DataAnalyzer::DataAnalyzer;

    void analyze(const QString& data) override {
        languages->read(QString(data).replace(u'\r', u'\n').split(u'\n'), StringUtil::trimRight);
        onAnalyzeComplete();
    }

    const Ref<panelkit_core::LanguageTable> languages = std::make_shared<panelkit_core::LanguageTable>();
};

using LanguageManager = panelkit_core::LanguageManager<LanguageAnalyzer>;

}  // namespace melvix::panelkit

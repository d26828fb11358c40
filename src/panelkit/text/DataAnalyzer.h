#pragma once

#include <utility>

#include "panelkit_core/text/DataAnalyzer.h"

namespace melvix::panelkit {

/// An analyzer that reports its completion only once.
class DataAnalyzer : public panelkit_core::DataAnalyzer {
public:
    using panelkit_core::DataAnalyzer::DataAnalyzer;

protected:
    void onAnalyzeComplete() override {
        if (const Completion call = std::exchange(_onCompleteCall, {})) call(*this);
        if (const Action call = std::exchange(analyzeCompleteCall, {})) call();
    }
};

}  // namespace melvix::panelkit

#pragma once

#include <QString>

#include "platform/core/Basics.h"

namespace melvix::panelkit_core {

/// The base of parsers that turn a loaded text into a table and report when they are done.
class DataAnalyzer {
public:
    using Completion = std::function<void(DataAnalyzer&)>;

    explicit DataAnalyzer(Completion onCompleteCall = {}) : _onCompleteCall(std::move(onCompleteCall)) {}
    virtual ~DataAnalyzer() = default;

    virtual void analyze(const QString& /*data*/) {}

    QString message;
    Action analyzeCompleteCall;
    Action analyzeErrorCall;

protected:
    /// Calls the constructor's function and then `analyzeCompleteCall`.
    virtual void onAnalyzeComplete() {
        if (const Completion call = _onCompleteCall) call(*this);
        if (const Action call = analyzeCompleteCall) call();
    }
    void onAnalyzeError() const {
        if (const Action call = analyzeErrorCall) call();
    }

    Completion _onCompleteCall;
};

}  // namespace melvix::panelkit_core

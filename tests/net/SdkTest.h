#pragma once

#include "net/sdk/TavoSDK.h"
#include "support/Test.h"

namespace melvix::net {

/// Collects what a web service tells its caller.
template <class Record>
struct Answers : Object, std::vector<Answer<Record>> {
    operator Back<Record>() {
        return {this, [this](const Answer<Record>& answer) { this->push_back(answer); }};
    }

    /// Throws when the last answer is no record.
    Record& record() {
        if (this->empty() || !this->back().record) throw std::runtime_error("no record came");
        return *this->back().record;
    }
};

struct SdkTest : testing::Test, Object {
    /// A test may turn the debug log off.
    ~SdkTest() override { TavoSDK::DEBUG = _debug; }

    void settle() { ASSERT_TRUE(clock.settle()); }

    /// Hashes the file, and waits for its upload task.
    Ref<UploadCreateBack> createTask(const QString& path) {
        TavoSDK::upload().create(path, created);
        clock.advance(60'000);
        settle();
        return created.at(created.size() - 1).record;
    }

    ManualClock clock;
    test::LogCapture log;
    Answers<UploadCreateBack> created;

private:
    const bool _debug = TavoSDK::DEBUG;
};

}  // namespace melvix::net

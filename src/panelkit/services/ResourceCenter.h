#pragma once

#include "net/loader/newer/StepLoader.h"
#include "platform/core/EventDispatcher.h"

namespace melvix::panelkit {

/// Loads a batch of files through the kit's shared queue. Once it exists it is that queue's `me`.
class ResourceCenter : public net::newer::StepLoader {
public:
    explicit ResourceCenter(const void* passwd = nullptr) : StepLoader(passwd) {}

    static ResourceCenter& me();

    /// Like `addLoad`, but holds the queue until `startLoad`.
    void addLoadUIRes(const QString& url, net::LoadCallback complate, bool isPool = true,
                      const QString& type = TYPE_BITMAP);
    void startLoad();

    /// Sends CHANGE on progress, and COMPLETE whenever the queue runs empty, whoever filled it.
    EventDispatcher& dispatcher() { return _dispatcher; }
    /// The batch's progress in per cent; each file counts the same.
    uint32_t per() const { return _per; }

protected:
    void onProgress(const ProgressEvent& event) override;
    void complate() override;

private:
    EventDispatcher _dispatcher;
    qsizetype _batchSize = 0;
    uint32_t _per = 0;
};

}  // namespace melvix::panelkit

/*
 * Logs the metadata and play status that the server sends for a stream, and passes the metadata on
 * to `metaData` if that is set.
 */
#pragma once

#include "net/media/ChannelLog.h"
#include "platform/rtmp/RemoteClient.h"

namespace melvix::net {

/// The client object of a stream. Always made by `make`.
class MyStreamClient : public RemoteClient {
public:
    MyStreamClient() {
        expose("onMetaData", [this](const QVariantList& given) { onMetaData(given.value(0).toMap()); });
        expose("onPlayStatus", [this](const QVariantList& given) { onPlayStatus(given.value(0).toMap()); });
    }

    void onMetaData(const QVariantMap& metadata) {
        ChannelLog::print("duration", metadata["duration"]);
        // Called through a copy, so the handler may replace or clear `metaData` while it runs.
        if (const auto tell = metaData) tell(metadata);
    }
    void onPlayStatus(const QVariantMap& info) { ChannelLog::print(info["code"]); }

    std::function<void(const QVariantMap&)> metaData;
};

}  // namespace melvix::net

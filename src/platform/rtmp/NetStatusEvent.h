#pragma once

#include <QVariantMap>

#include "platform/core/Event.h"

namespace melvix::platform {

/// A status report of a connection or a stream. Codes of the server that are not listed here are passed on as they are.
class NetStatusEvent : public Event {
public:
    static constexpr EventType<NetStatusEvent> NET_STATUS{"netStatus"};

    static constexpr QLatin1StringView CONNECT_SUCCESS{"NetConnection.Connect.Success"};
    static constexpr QLatin1StringView CONNECT_FAILED{"NetConnection.Connect.Failed"};
    static constexpr QLatin1StringView CONNECT_REJECTED{"NetConnection.Connect.Rejected"};
    static constexpr QLatin1StringView CONNECT_CLOSED{"NetConnection.Connect.Closed"};
    static constexpr QLatin1StringView NETWORK_CHANGE{"NetConnection.Connect.NetworkChange"};
    static constexpr QLatin1StringView CALL_FAILED{"NetConnection.Call.Failed"};

    static constexpr QLatin1StringView PLAY_RESET{"NetStream.Play.Reset"};
    static constexpr QLatin1StringView PLAY_START{"NetStream.Play.Start"};
    /// The last of the stream has been heard.
    static constexpr QLatin1StringView PLAY_STOP{"NetStream.Play.Stop"};
    /// Not an event: what a stream's client gets in "onPlayStatus" at the end.
    static constexpr QLatin1StringView PLAY_COMPLETE{"NetStream.Play.Complete"};
    static constexpr QLatin1StringView PLAY_FAILED{"NetStream.Play.Failed"};
    static constexpr QLatin1StringView STREAM_NOT_FOUND{"NetStream.Play.StreamNotFound"};
    static constexpr QLatin1StringView PUBLISH_NOTIFY{"NetStream.Play.PublishNotify"};
    static constexpr QLatin1StringView UNPUBLISH_NOTIFY{"NetStream.Play.UnpublishNotify"};
    /// A stall. The end of a stream is none.
    static constexpr QLatin1StringView BUFFER_EMPTY{"NetStream.Buffer.Empty"};
    /// At the start, and after every stall, seek and resume.
    static constexpr QLatin1StringView BUFFER_FULL{"NetStream.Buffer.Full"};
    /// A seek has been carried out.
    static constexpr QLatin1StringView SEEK_NOTIFY{"NetStream.Seek.Notify"};
    static constexpr QLatin1StringView SEEK_FAILED{"NetStream.Seek.Failed"};
    static constexpr QLatin1StringView SEEK_INVALID_TIME{"NetStream.Seek.InvalidTime"};
    static constexpr QLatin1StringView PAUSE_NOTIFY{"NetStream.Pause.Notify"};
    static constexpr QLatin1StringView UNPAUSE_NOTIFY{"NetStream.Unpause.Notify"};
    static constexpr QLatin1StringView PUBLISH_START{"NetStream.Publish.Start"};
    static constexpr QLatin1StringView PUBLISH_BAD_NAME{"NetStream.Publish.BadName"};
    static constexpr QLatin1StringView STREAM_FAILED{"NetStream.Failed"};
    /// A stream that played or published has been closed.
    static constexpr QLatin1StringView STREAM_CLOSED{"NetStream.Connect.Closed"};

    /// The records in which reports travel.
    static QVariantMap status(const QString& code) { return {{"level", "status"}, {"code", code}}; }
    static QVariantMap error(const QString& code) { return {{"level", "error"}, {"code", code}}; }

    explicit NetStatusEvent(QVariantMap record)
        : Event(NET_STATUS), code(record.value("code").toString()), info(std::move(record)) {}

    QString code;
    QVariantMap info;  ///< "code", "level" and whatever else the server sent
};

}  // namespace melvix::platform

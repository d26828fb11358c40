/*
 * Helpers for tests that play streams: one opens a connection and waits for it, one names the
 * colour of a picture, and the rig ties connection, stream, video and status log together.
 */
#pragma once

#include "peers/Ffmpeg.h"
#include "peers/StatusLog.h"
#include "platform/media/Video.h"

namespace melvix::test {

/// "red", "green" or "blue" for a picture that is that in its middle.
inline QString colourOf(const QImage& picture) {
    if (picture.isNull()) return "none";
    const QColor colour = picture.pixelColor(picture.rect().center());
    const std::array levels{colour.red(), colour.green(), colour.blue()};
    // With one level above 220 and a sum below 290, the other two share at most 68. Yellow, at 255
    // + 255, fails the sum and is given by its hex name.
    const bool pure = std::ranges::max(levels) > 220 && levels[0] + levels[1] + levels[2] < 290;
    return pure ? QStringList{"red", "green", "blue"}[std::ranges::max_element(levels) - levels.begin()]
                : colour.name();
}

/// Waits until it is open.
inline Ref<NetConnection> connectionTo(const QString& url) {
    auto connection = make<NetConnection>();
    // The log is there before connect() is called, so that no status is missed.
    StatusLog statuses(*connection);
    connection->connect(url);
    statuses.takeThrough("Connect.Success");
    return connection;
}

/// A stream with someone watching it.
struct StreamRig {
    explicit StreamRig(const QString& url) : StreamRig(connectionTo(url)) {}
    explicit StreamRig(Ref<NetConnection> open) : connection(std::move(open)) { video->attachNetStream(stream); }

    NetStream* operator->() const { return stream.get(); }
    QString colour() const { return colourOf(stream->picture()); }

    // The order of these members matters: the stream is made from the connection and the log from
    // the stream. The constructor's body attaches the video after all four exist.
    Ref<NetConnection> connection;
    Ref<NetStream> stream = make<NetStream>(connection);
    Ref<Video> video = make<Video>();
    StatusLog statuses{*stream};
};

}  // namespace melvix::test

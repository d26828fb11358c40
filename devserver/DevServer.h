#pragma once

#include "devserver/cloud/LessonCatalogue.h"
#include "devserver/live/ClassService.h"
#include "devserver/rtmp/MediaServer.h"
#include "devserver/web/WebServer.h"

namespace melvix::devserver {

/// A stand-in for the platform's servers, on loopback. All its services run on the event thread.
///
/// Of the content folder, `web/` is served over HTTP and `streams/NAME.flv` over RTMP; the rest is the services' own.
class DevServer {
public:
    static constexpr int DEFAULT_HTTP_PORT = 18750;
    static constexpr int DEFAULT_RTMP_PORT = 19350;

    /// The demo content, beside the programs.
    static QString defaultContentFolder();

    explicit DevServer(QString contentFolder);

    /// Port 0 picks a free one.
    Result<> start(int httpPort, int rtmpPort);

    WebServer& web() { return _web; }
    ClassService& classes() { return *_classes; }
    MediaServer& media() { return _media; }
    QString contentPath(const QString& relative) const { return _contentFolder + '/' + relative; }

    QString httpUrl(const QString& path = {}) const;
    /// Of the media server's application.
    QString rtmpUrl() const;
    /// A `config.vx` that names this server.
    QByteArray configuration() const;
    /// What "get_conf.php" tells the player of a lesson.
    QJsonObject lessonConfiguration(int id) const;

private:
    QString _contentFolder;
    LessonCatalogue _catalogue;
    Ref<ClassService> _classes;
    WebServer _web;
    MediaServer _media;
};

}  // namespace melvix::devserver

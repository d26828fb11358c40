/*
 * Wires the development server together. The constructor registers the web routes and hands the
 * class service to the media server, start opens the ports and the classes, and the other methods
 * build addresses and settings from the ports in use. With port 0 those addresses are of use only
 * after start.
 */
#include "devserver/DevServer.h"

#include "devserver/cloud/SchoolCatalogue.h"
#include "devserver/cloud/SharedFiles.h"
#include "devserver/vorn/VornServices.h"
#include "platform/core/Application.h"
#include "platform/core/Json.h"

namespace melvix::devserver {

QString DevServer::defaultContentFolder() {
    return Application::folder() + "/devserver-content";
}

// The initialisers call contentPath, which reads _contentFolder, so that member must stay declared
// first. Routes keep `this` and _catalogue by address, so the server must stay where it was built.
DevServer::DevServer(QString contentFolder)
    : _contentFolder(std::move(contentFolder)),
      _catalogue(contentPath("catalogue.json")),
      _classes(make<ClassService>()),
      _web(contentPath("web")),
      _media(contentPath("streams")) {
    addVornServices(_web, _contentFolder);
    addSharedFiles(_web);
    _catalogue.addRoutes(_web);
    _web.route("get_conf.php", [this](const WebRequest& request) {
        return WebReply{writeJson(lessonConfiguration(request.parameter("id").toInt()))};
    });
    // The route owns its SchoolCatalogue, which refers to _catalogue in turn.
    _web.route("mobile.php", [schools = SchoolCatalogue(contentPath("schools.json"), _catalogue)](
                                 const WebRequest& request) { return schools.answer(request); });
    _media.setService(_classes);
}

Result<> DevServer::start(int httpPort, int rtmpPort) {
    if (auto web = _web.listen(httpPort); !web) return web;
    // The classes are given the web address, so the web port must be known by now. They open
    // before the media port does, so that nobody connects to an empty list.
    _classes->openAll(_media, _contentFolder, httpUrl());
    return _media.listen(rtmpPort);
}

QString DevServer::httpUrl(const QString& path) const {
    return QString("http://127.0.0.1:%1/").arg(_web.port()) + path;
}

QString DevServer::rtmpUrl() const {
    return QString("rtmp://127.0.0.1:%1/MelvixOnline").arg(_media.port());
}

QByteArray DevServer::configuration() const {
    const std::pair<QString, QString> settings[] = {
        {"onlineCenter", httpUrl()},
        {"onlineMedia", rtmpUrl()},
        {"onlinePlay", httpUrl("mobile.php")},
        {"versionAddress", httpUrl("version.xml")},
        {"webRoot", httpUrl()},
    };
    QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<config>\n";
    for (const auto& [name, url] : settings) xml += QString("    <%1>%2</%1>\n").arg(name, url);
    return (xml + "</config>\n").toUtf8();
}

QJsonObject DevServer::lessonConfiguration(int id) const {
    const QString name = QString::number(id);
    // The chop drops the slash that httpUrl ends with when it is given no path.
    return {{"server", rtmpUrl()}, {"media", httpUrl().chopped(1)}, {"nyr", LessonCatalogue::DATE_FOLDER},
            {"classid", id},       {"slyd", name + ".slyd"},        {"tavo", name + ".tavo"},
            {"flv", name}};
}

}  // namespace melvix::devserver

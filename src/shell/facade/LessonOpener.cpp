/*
 * Fetches a lesson's configuration and starts the player with it. The reply's body is read as
 * pairs by parseReply(), and the resulting map goes to enterPlayer() unchecked.
 */
#include "shell/facade/LessonOpener.h"

#include "shell/facade/MelvixOnline.h"

namespace melvix::shell {

QString LessonOpener::urlOf(uint32_t classID) {
    return MelvixOnline::me().onlinePlay + "?do=10&id=" + QString::number(classID);
}

void LessonOpener::open(uint32_t classID) {
    _request.get(urlOf(classID), [](const QByteArray& body) {
        MelvixOnline& application = MelvixOnline::me();
        // enterPlayer() expects the device turned and the scene cleared, so both come first.
        application.setAspectRatio(MelvixOnline::LANDSCAPE);
        application.clearScene();
        application.enterPlayer(parseReply(QString::fromUtf8(body)));
    });
}

QVariantMap LessonOpener::parseReply(QString text) {
    if (text.startsWith('"')) text.remove(0, 1);
    if (text.endsWith('"')) text.chop(1);
    return parsePairs(text);
}

QVariantMap LessonOpener::parsePairs(const QString& text) {
    QVariantMap param;
    for (const QString& piece : text.split('&')) {
        // "a=1&b&c=x=y" gives a the text "1", b the number 0 and c the text "x". An empty text
        // gives one entry, with an empty key and 0.
        const QStringList parts = piece.split('=');
        param[parts[0]] = parts.size() > 1 ? QVariant(parts[1]) : QVariant(0);
    }
    return param;
}

}  // namespace melvix::shell

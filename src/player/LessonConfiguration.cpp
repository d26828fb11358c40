/*
 * Turns the configuration's JSON into the addresses of one lesson: it checks the keys, swaps the
 * media host, checks the hosts, and builds the rest on one common folder.
 */
#include "player/LessonConfiguration.h"

#include "lesson/RecorderSettings.h"
#include "platform/core/Json.h"
#include "platform/io/Urls.h"

namespace melvix::player {
namespace {

QString substituteHost(QString media, const PlayerSettings& settings) {
    // An empty host must count as not found, since `indexOf` finds an empty string at 0 and the
    // substitute would be inserted there.
    const qsizetype at = settings.mediaHost.isEmpty() ? -1 : media.indexOf(settings.mediaHost);
    return at < 0 ? media : media.replace(at, settings.mediaHost.size(), settings.mediaHostSubstitute);
}

}  // namespace

Result<LessonConfiguration> LessonConfiguration::parse(const QByteArray& json, const PlayerSettings& settings) {
    const auto parsed = parseJson(json);
    if (!parsed) return parsed.failure();
    const QJsonObject keys = parsed->toObject();
    // Only presence is checked. "daoxue" is not in the list because a lesson may do without it.
    for (const QString key : {"server", "media", "nyr", "classid", "slyd", "tavo", "flv"}) {
        if (!keys.contains(key)) return Failure{"the configuration lacks " + key};
    }
    const auto text = [&](const char* key) { return jsonText(keys[key]); };

    const QString media = substituteHost(text("media"), settings);
    // Comes after the substitution, so the substituted address has to pass as well.
    if (!isWebUrl(media) || !isNetworkUrl(text("server"))) return Failure{"the configuration names no network host"};

    // With "nyr" as a, "classid" as 7 and "flv" as x, the stream is a/7/x, without the media host,
    // while the folder's address has it in front.
    const QString folder = text("nyr") + '/' + text("classid") + '/';
    const QString folderUrl = media + '/' + folder;
    const QString lessonsUrl = folderUrl + lesson::RecorderSettings::PATH_CLASS_RECORD;
    return LessonConfiguration{
        .classId = text("classid"),
        .server = text("server"),
        .streamName = folder + text("flv"),
        .folderUrl = folderUrl,
        .deckUrl = folderUrl + lesson::RecorderSettings::PATH_SLYD + text("slyd"),
        .lessonUrl = lessonsUrl + text("tavo"),
        .annotationUrl = text("daoxue").isEmpty() ? QString() : lessonsUrl + text("daoxue"),
    };
}

}  // namespace melvix::player

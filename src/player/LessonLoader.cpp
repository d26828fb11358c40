/*
 * Loads a lesson in steps, each one started by the callback of the one before. The configuration
 * starts two strands: the lesson file, and the annotations followed by the deck. They meet in
 * `connectOnceReady`, which opens the connection once both have delivered. Failures run through
 * `stop`, which cancels the downloads and leaves a text for the pupil.
 */
#include "player/LessonLoader.h"

#include "lesson/MouseActionPlayer.h"
#include "net/media/MyClient.h"
#include "net/sdk/Base64.h"
#include "platform/core/Log.h"
#include "platform/io/Urls.h"

namespace melvix::player {

using lesson::MouseActionPlayer;
using Status = NetStatusEvent;

LessonLoader::LessonLoader(Container* host, PlayerSettings settings, QString uid)
    : _settings(std::move(settings)), _uid(std::move(uid)), _deckLoader(make<SlydLoader>(host)) {}

LessonLoader::~LessonLoader() {
    // The callbacks hold a bare `this`, so the downloads are cancelled before anything else is
    // taken down.
    if (_download) _download->cancel();
    if (_lessonDownload) _lessonDownload->cancel();
    _deckLoader->unload();
    if (_connection) _connection->close();
}

void LessonLoader::start(const QString& conf) {
    if (!isWebUrl(_settings.webRoot)) return fail("the web root is no web address");
    report("正在获取课程信息...");
    download(_settings.webRoot + net::Base64::decode(conf), &LessonLoader::configure,
             {.maxBytes = limits::MAX_SMALL_FILE_BYTES});
}

void LessonLoader::download(const QString& url, Step next, FetchOptions options) {
    // Holds one download at a time, as the steps that use it follow one another. The lesson file
    // runs beside them and has its own member.
    _download = Fetch::start(this, url, std::bind_front(next, this), std::move(options));
}

void LessonLoader::configure(const Result<QByteArray>& body) {
    const auto parsed = body ? LessonConfiguration::parse(*body, _settings) : body.failure();
    if (!parsed) return fail(parsed.error());
    _configuration = *parsed;
    // These are static and shared by all replayers, so they are set here, before the player makes
    // one.
    MouseActionPlayer::httpServer = _configuration->folderUrl;
    MouseActionPlayer::SOUND_URL = _settings.webRoot + "VARired/";
    MouseActionPlayer::SOUND_TYPE = ".mp3";

    report("正在读取课程资源，请稍候...");
    // Started before the deck's strand, so that neither waits for the other.
    _lessonDownload = Fetch::start(this, _configuration->lessonUrl, std::bind_front(&LessonLoader::takeLesson, this));
    if (_configuration->annotationUrl.isEmpty()) return loadDeck(std::nullopt);
    download(_configuration->annotationUrl, &LessonLoader::takeAnnotations);
}

void LessonLoader::takeAnnotations(const Result<QByteArray>& body) {
    // Lost annotations do not stop the lesson; the deck is then loaded as one that has none.
    if (!body) return loadDeck(std::nullopt);
    Shower shower{.tavo = *body, .props = lesson::BoardProps::standard()};
    shower.props.blackBorad->emplaceChild<Sprite>();
    shower.props.remarkBorad = make<Sprite>();
    shower.props.chineseFontBox = nullptr;
    loadDeck(std::move(shower));
}

void LessonLoader::loadDeck(std::optional<Shower> shower) {
    // Listens before the first byte goes in, so that the event cannot be missed.
    _deckLoader->on(Event::COMPLETE, this, &LessonLoader::showDeck);
    _deckLoader->beginBytes(std::move(shower));
    const auto progressed = [this](qint64 done, qint64 total) {
        // 300 of 1200 bytes show as 25. An unknown total shows as 0 instead of dividing by zero.
        report(QString("正在读取课程资源%1%").arg(total > 0 ? done * 100 / total : 0));
    };
    // A deck that wants no more has ended, well or not, and says so itself.
    const auto piece = [this](const QByteArray& bytes) {
        if (!_deckLoader->content()->receive(bytes)) _download->cancel();
    };
    download(_configuration->deckUrl, &LessonLoader::takeDeck, {.onProgress = progressed, .onChunk = piece});
    // Has to follow `download`, which sets `_download`.
    _deckLoader->content()->receiveFrom(_download);
}

void LessonLoader::takeDeck(const Result<QByteArray>& body) {
    // Told in either case, so the deck knows that no more bytes will come.
    _deckLoader->content()->endBytes(body ? Result<>() : body.failure());
    if (body) return;
    // Once the deck shows, the lesson goes on with the pages that came out.
    _deck ? debugLog("LessonLoader", "the rest of the deck is lost: " + body.error()) : fail(body.error());
}

void LessonLoader::showDeck() {
    _deck = _deckLoader->content();
    _deck->gotoAndStop(1);
    connectOnceReady();
}

void LessonLoader::takeLesson(const Result<QByteArray>& body) {
    // The download is over; letting go of it leaves `stop` nothing to cancel here.
    _lessonDownload.reset();
    if (!body) return stop(_configuration->lessonUrl);
    _actionFile = MouseActionPlayer::loadByteArray(*body);
    if (!_actionFile) return fail("the lesson file cannot be read");
    connectOnceReady();
}

void LessonLoader::connectOnceReady() {
    // Called when the deck shows and when the lesson file is read; whichever comes second gets
    // past this line.
    if (!_deck || !_actionFile) return;
    report("正在链接媒体服务器，请稍候...");
    _connection = make<NetConnection>();
    _connection->setClient(make<net::MyClient>());
    _connection->on(Status::NET_STATUS, this, &LessonLoader::followConnection);
    _connection->connect(_configuration->server, {_uid, _uid});
}

void LessonLoader::followConnection(const NetStatusEvent& event) {
    if (event.code == Status::CONNECT_SUCCESS) {
        // From here the player follows the connection. If this listener stayed, a later loss would
        // be taken for a failed loading.
        _connection->off(this);
        dispatch(Event::COMPLETE);
    } else if (event.code == Status::CONNECT_CLOSED || event.info["level"] == "error") {
        fail(event.code);
    } else {
        report("欢迎您使用Nuvanta学习云平台在线学习系统");
    }
}

void LessonLoader::fail(const QString& reason) {
    // The exact reason goes to the log only; the pupil gets a general text.
    debugLog("LessonLoader", reason);
    stop("可能因为网络问题，文件加载失败，请再次尝试");
}

void LessonLoader::stop(const QString& text) {
    for (const auto& download : {std::exchange(_download, nullptr), std::exchange(_lessonDownload, nullptr)}) {
        if (download) download->cancel();
    }
    // Comes before `endBytes`, so that a deck completing on what it has cannot call `showDeck` and
    // open a connection after the stop.
    _deckLoader->off(this);
    // A cancelled download says nothing, so the deck is told that its bytes stop, or it would wait for them for ever.
    _deckLoader->content()->endBytes(Failure{"the loading has stopped"});
    report(text);
}

}  // namespace melvix::player

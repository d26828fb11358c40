#pragma once

#include "lesson/file/ActionFile.h"
#include "platform/io/Fetch.h"
#include "platform/rtmp/NetConnection.h"
#include "platform/rtmp/NetStatusEvent.h"
#include "player/LessonConfiguration.h"
#include "player/deck/SlydLoader.h"

namespace melvix::player {

/// Gets what a lesson needs: its configuration, then the deck's annotations and the deck, which shows its first page
/// while the rest arrives, and beside them the lesson file; once the deck and the lesson are there, the connection. It
/// then sends `Event::COMPLETE`; a failure only leaves a text and stops the rest. All that it got is released with it.
class LessonLoader : public EventDispatcher {
public:
    /// A line for the pupil.
    static constexpr EventType<TextEvent> STATUS{"status"};

    /// `host` is that of the deck.
    LessonLoader(Container* host, PlayerSettings settings, QString uid);
    ~LessonLoader() override;

    /// `conf` is the Base64 of the configuration's path below the web root.
    void start(const QString& conf);

    /// Each is empty until its step is done.
    const std::optional<LessonConfiguration>& configuration() const { return _configuration; }
    const Ref<SlydContent>& deck() const { return _deck; }
    const Ref<lesson::ActionFile>& actionFile() const { return _actionFile; }
    const Ref<NetConnection>& connection() const { return _connection; }

private:
    using Step = void (LessonLoader::*)(const Result<QByteArray>& body);

    void download(const QString& url, Step next, FetchOptions options = {});
    void configure(const Result<QByteArray>& body);
    void takeAnnotations(const Result<QByteArray>& body);
    void loadDeck(std::optional<Shower> shower);
    void takeDeck(const Result<QByteArray>& body);
    void showDeck();
    void takeLesson(const Result<QByteArray>& body);
    void connectOnceReady();
    void followConnection(const NetStatusEvent& event);
    void report(const QString& text) { dispatchEvent(TextEvent(STATUS, text)); }
    void fail(const QString& reason);
    void stop(const QString& text);

    PlayerSettings _settings;
    QString _uid;
    std::optional<LessonConfiguration> _configuration;
    Ref<Fetch> _download;
    Ref<Fetch> _lessonDownload;
    Ref<SlydLoader> _deckLoader;
    Ref<SlydContent> _deck;
    Ref<lesson::ActionFile> _actionFile;
    Ref<NetConnection> _connection;
};

}  // namespace melvix::player

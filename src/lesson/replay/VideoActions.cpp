/*
 * Puts clips on the board's page, steers them by the lesson's controls, and works out where a clip
 * would stand had it played up to a given moment. `show` builds a clip and enrols it, and
 * `control` then finds it by its id and page. For a seek, `showAsPlayed` goes through the controls
 * in figures first, makes the clip at the resulting time and keeps a reckoning, which `control`,
 * `leavePage` and `keepPace` carry forward. `closeAll` saves the lengths and last pictures from
 * which a later `showAsPlayed` tells that a clip has run out.
 */
#include "lesson/replay/VideoActions.h"

#include "lesson/MouseActionPlayer.h"

namespace melvix::lesson {
namespace {

// Parts the clip's name from its server in an action's content; where the server part is empty,
// the clip is a file from the web.
constexpr auto SEPARATOR = "$vexorin$";
/// Last pictures of clips that ended, each of the size that its clip shows.
constexpr size_t KEPT_PICTURES = 8;

/// A file from the web is found below the lesson's web address unless it names its own; a media server's stream is
/// known by its name alone.
QString locationOf(const QString& name, const QString& server) {
    const bool absolute = name.contains("http://") || name.contains("https://");
    return absolute || !server.isEmpty() ? name : MouseActionPlayer::httpServer + name;
}

// A seek falls through to play and a scale falls through to move, so each does both. A scale takes
// its size from path values 2 and 3, `seconds` counts for a seek alone, and an unknown command
// does nothing.
void drive(MyVideo& clip, uint32_t command, double seconds, const MouseAction& action) {
    switch (command) {
        case MouseAction::ACTION_CTRLVIDEO_PAUSE: return clip.pause();
        case MouseAction::ACTION_CTRLVIDEO_SEEK: clip.seek(seconds); [[fallthrough]];
        case MouseAction::ACTION_CTRLVIDEO_PLAY: return clip.resume();
        case MouseAction::ACTION_CTRLVIDEO_SCALE:
            clip.setScaleSize(action.pathValue(2), action.pathValue(3));
            [[fallthrough]];
        case MouseAction::ACTION_CTRLVIDEO_MOVE: return clip.setPosition(action.pathPoint());
    }
}

}  // namespace

Ref<MyVideo> VideoActions::show(MouseAction& action, bool playsAtOnce, bool connects, double from) {
    const int id = action.readShort();
    // The braces fix the order of the two reads, width before height, which parentheses would not.
    // A negative size becomes 0.
    const QSize size = QSize{action.readShort(), action.readShort()}.expandedTo({0, 0});
    const auto clip = make<MyVideo>(size.width(), size.height(), false);
    // Replaces the id that the constructor gave, since controls name the clip by the one in the
    // payload.
    clip->id = id;
    if (connects) {
        const QString server = action.content.section(SEPARATOR, 1);
        clip->connect(server);
        clip->play(locationOf(action.content.section(SEPARATOR, 0, 0), server),
                   server.isEmpty() && from > 0 ? from : NetStream::LIVE_OR_RECORDED);
    }
    if (playsAtOnce) clip->resume();
    // A clip shown while the lesson stands must stand too; `still` reached only those enrolled by
    // then.
    clip->still(_stilled);
    clip->setPosition(action.pathPoint());
    enrol(_board.page().addChild(clip), action.content);
    return clip;
}

void VideoActions::closeAll() {
    _reckoned.clear();
    for (const auto& [known, content] : std::exchange(_clips, {})) {
        const auto clip = known.lock();
        if (!clip) continue;
        // Length and picture are taken before `dispose`, which lets go of the stream and the video
        // that they come from.
        if (const auto length = clip->duration(); length && *length > 0) _lengths[content] = *length;
        if (clip->ended()) keepLastPicture(*clip, content);
        clip->dispose();
    }
}

void VideoActions::keepLastPicture(const MyVideo& clip, const QString& content) {
    const Ref<Video>& video = clip.video();
    if (!video || video->videoWidth() <= 0) return;
    // With eight kept, the next picture empties the map first, so it never holds more than eight.
    if (_lastPictures.size() >= KEPT_PICTURES) _lastPictures.clear();
    const QSize size(int(video->width()), int(video->height()));
    const auto picture = make<BitmapData>(size.width(), size.height());
    if (picture->isNull()) return;
    picture->draw(*video);
    _lastPictures[content] = picture;
}

void VideoActions::still(bool stilled) {
    _stilled = stilled;
    for (const auto& [known, content] : _clips)
        if (const auto clip = known.lock()) clip->still(stilled);
}

int VideoActions::idOf(MouseAction& action) {
    if (action.data) action.data->rewind();
    const int id = action.readShort();
    if (action.data) action.data->rewind();
    return id;
}

// Writes the fields in the order in which `control` and `showAsPlayed` read them: id, command,
// seconds. A pause has no use for the seconds, but the readers take them for each command.
Ref<MouseAction> VideoActions::pauseAt(int id, double stamp) {
    const auto pause = make<MouseAction>();
    pause->action = MouseAction::ACTION_CTRLVIDEO;
    pause->setTime(stamp);
    pause->writeShort(id);
    pause->writeInt(int32_t(MouseAction::ACTION_CTRLVIDEO_PAUSE));
    pause->writeFloat(0);
    return pause;
}

// Playing since 2000, a clip passed to 5500 gains 3.5 seconds. A paused one gains nothing, but
// `since` moves on, so the pause is not counted once it plays again.
void VideoActions::Reckoning::passTo(double moment) {
    if (playing) seconds += std::max(0.0, moment - since) / 1000;
    since = moment;
}

// Needs `passTo` first, because the time before the command counts by whether the clip was playing
// then. A seek also starts play, and a negative or non-finite target becomes 0.
bool VideoActions::Reckoning::obey(uint32_t command, double to) {
    switch (command) {
        case MouseAction::ACTION_CTRLVIDEO_PAUSE: playing = false; return true;
        case MouseAction::ACTION_CTRLVIDEO_SEEK: seconds = std::isfinite(to) ? std::max(0.0, to) : 0; [[fallthrough]];
        case MouseAction::ACTION_CTRLVIDEO_PLAY: playing = true; return true;
    }
    return false;
}

// A clip made at 1000 that plays at once, pauses at 4000 and plays again at 6000 has come, at
// `now` 9000, to 3 + 3 = 6 seconds and is playing. Moves and scales wait in `placings` until the
// clip exists.
Ref<MyVideo> VideoActions::showAsPlayed(const Unbuilt::Entry& made, bool playsAtOnce, double now, Action settled) {
    MouseAction& action = *made.action;
    Reckoning reckoning{playsAtOnce, 0, made.stamp};
    std::vector<std::pair<uint32_t, MouseAction*>> placings;
    for (const auto& [control, at] : made.controls) {
        reckoning.passTo(at);
        // The control may have been read before, so reading starts over; the id is read just to
        // get past it.
        if (control->data) control->data->rewind();
        control->readShort();
        const uint32_t command = control->readUnsignedInt();
        if (!reckoning.obey(command, control->readFload())) placings.emplace_back(command, control.get());
    }
    reckoning.passTo(now);
    const double seconds = reckoning.seconds;

    // A clip that had ended by then is shown where it was, without a connection, and with its last picture where
    // one was seen.
    const auto length = _lengths.find(action.content);
    // Lengths come from clips that `closeAll` has closed, so content not closed before is
    // connected however late `now` is.
    const bool ended = length != _lengths.end() && seconds >= length->second;
    // A file from the web begins where it is to show, so that its first picture is that of its time.
    const bool fromWeb = action.content.section(SEPARATOR, 1).isEmpty();
    const auto clip = show(action, playsAtOnce, !ended, fromWeb ? seconds : 0);
    for (const auto& [command, control] : placings) drive(*clip, command, 0, *control);
    if (ended) {
        if (const auto last = _lastPictures.find(action.content); last != _lastPictures.end())
            clip->showPicture(last->second);
        if (settled) settled();
        return clip;
    }
    clip->onSettled = std::move(settled);
    // Until playback starts, these requests are held in the order asked, so the seek is carried
    // out before the pause or resume.
    if (seconds > 0 && !fromWeb) clip->seek(seconds);
    reckoning.playing ? clip->resume() : clip->pause();
    _reckoned.push_back({clip, reckoning, seconds, made});
    return clip;
}

// Extends the entry that `madeBy` hands out, and leaves the reckoning alone, which `control`
// moves.
void VideoActions::noteControl(const Ref<MouseAction>& control, double at) {
    const int id = idOf(*control);
    for (auto& reckoned : _reckoned) {
        const auto clip = reckoned.clip.lock();
        if (clip && clip->id == id && clip->parent() == &_board.container())
            reckoned.made.controls.push_back({control, at});
    }
}

std::optional<Unbuilt::Entry> VideoActions::madeBy(const MyVideo& clip) const {
    const auto known =
        std::ranges::find_if(_reckoned, [&](const Reckoned& reckoned) { return reckoned.clip.lock().get() == &clip; });
    return known == _reckoned.end() ? std::nullopt : std::optional(known->made);
}

// Counts up to `stamp` before it stops the clip, then adds the pause to the entry, so that a clip
// made again from it stops at the same second.
void VideoActions::leavePage(double stamp) {
    for (auto& [known, reckoning, shownAt, made] : _reckoned) {
        const auto clip = known.lock();
        if (!clip || clip->parent() != &_board.container()) continue;
        reckoning.passTo(stamp);
        reckoning.playing = false;
        made.controls.push_back({pauseAt(clip->id, stamp), stamp});
    }
}

void VideoActions::keepPace(double now) {
    // Taking the list out ends the reckoning: later controls just drive the clips.
    for (auto& [known, reckoning, shownAt, made] : std::exchange(_reckoned, {})) {
        const auto clip = known.lock();
        if (!clip) continue;
        // A clip on another page stands since its page was left.
        if (clip->parent() == &_board.container()) reckoning.passTo(now);
        // Unchanged seconds, as of a clip that stood paused, need no seek.
        if (reckoning.seconds == shownAt) continue;
        // The clip may store this callback itself, so a strong reference would keep it alive
        // through its own member.
        const auto goOn = [weak = std::weak_ptr(clip), to = reckoning.seconds] {
            if (const auto clip = weak.lock()) clip->seek(to);
        };
        if (!clip->onSettled) {
            goOn();
            continue;
        }
        // The clip still waits for its picture. The earlier callback runs first and meets the clip
        // at the time it was made for, say 2 seconds; then the seek takes it on, say to 5.
        clip->onSettled = [settled = std::move(clip->onSettled), goOn] {
            settled();
            goOn();
        };
    }
}

void VideoActions::enrol(const Ref<MyVideo>& clip, const QString& content) {
    // Expired entries go first, so that the limit counts clips that exist and the front one can be
    // locked without a check.
    std::erase_if(_clips, [](const auto& known) { return known.first.expired(); });
    _clips.emplace_back(clip, content);
    if (_clips.size() <= limits::MAX_LESSON_VIDEOS) return;
    _clips.front().first.lock()->dispose();
    _clips.pop_front();
}

void VideoActions::control(MouseAction& action, double at) {
    const int id = action.readShort();
    const uint32_t command = action.readUnsignedInt();
    const double seconds = action.readFload();
    for (const auto& [known, content] : _clips) {
        const auto clip = known.lock();
        if (clip && clip->id == id && clip->parent() == &_board.container()) drive(*clip, command, seconds, action);
    }
    // Clips from a seek's walk have their reckoning moved by the same command, so that `keepPace`
    // works from what was driven.
    for (auto& [known, reckoning, shownAt, made] : _reckoned) {
        const auto clip = known.lock();
        if (!clip || clip->id != id || clip->parent() != &_board.container()) continue;
        reckoning.passTo(at);
        reckoning.obey(command, seconds);
    }
}

}  // namespace melvix::lesson

/*
 * Fetches the pictures, GIFs and animations of recorded actions and puts them on the board's page.
 * Both show methods add an empty box at once and give the shared `load` a step that fills it, so
 * the place among the drawings is settled before the content arrives. A foreground load is held in
 * `_loader`, where a new one displaces it; a background load is held by the caller's `Arrivals`.
 * GIFs are also tracked weakly, so that one call can still them together.
 */
#include "lesson/replay/PictureActions.h"

#include "lesson/MouseActionPlayer.h"
#include "lesson/RecorderSettings.h"
#include "lesson/props/SWFContainer.h"
#include "platform/core/Log.h"
#include "platform/io/Urls.h"
#include "platform/movie/GifPlayer.h"

namespace melvix::lesson {
namespace {

constexpr size_t ROTATION = 2;
constexpr size_t SCALE_X = 3;
constexpr size_t SCALE_Y = 4;

/// Empty for a picture that is not among the class files.
QString pictureUrl(const QString& content) {
    // Whatever stands before the marker is dropped: "old/classFile/a.png" keeps "/a.png", put
    // behind the server and the class file path.
    constexpr QLatin1StringView STORE("classFile");
    const qsizetype at = content.indexOf(STORE);
    return at < 0
               ? QString()
               : MouseActionPlayer::httpServer + RecorderSettings::PATH_CLASS_FILE + content.sliced(at + STORE.size());
}

// A recorded 1500 gives 1.5; 0 counts as full size, since a scale of 0 would hide the picture.
double scaleOf(int32_t thousandths) {
    return thousandths == 0 ? 1 : thousandths / 1000.0;
}

void fillBox(Sprite& box, const Ref<ContentLoader>& loader) {
    if (loader->info().type == ContentType::Gif) {
        box.addChild(loader);
    } else if (const auto pixels = loader->bitmapData()) {
        // Centred on the box's origin, about which the box turns and scales: 200 by 100 pixels go
        // to (-100, -50).
        box.emplaceChild<Bitmap>(pixels)->setPosition(-pixels->width() / 2.0, -pixels->height() / 2.0);
    }
}

/// Sets the GIF's time of play and calls `done` once it shows the frame of that time, then sets the time that follows.
void startGif(GifAnimation& gif, const Ref<Sprite>& box, const PictureActions::GifTime& gifTime, const Action& done) {
    const qint64 before = gifTime(*box, false);
    gif.setTime(before);
    // `done` may drop the box, and the GIF with it. The weak pointer then yields nothing, `after`
    // equals `before`, and `gif` is not touched again.
    const auto shown = [&gif, box = std::weak_ptr(box), gifTime, done, before] {
        done();
        const auto shownIn = box.lock();
        if (const qint64 after = shownIn ? gifTime(*shownIn, true) : before; after != before) gif.setTime(after);
    };
    if (gif.showsItsMoment()) return shown();
    // The box owns the GIF, and the GIF what it calls.
    gif.on(Event::CHANGE, box.get(), [&gif, box = box.get(), shown] {
        if (!gif.showsItsMoment()) return;
        // `off` may destroy this very handler with all it captured, so `shown` is copied out
        // first.
        const auto then = shown;
        gif.off(box);
        then();
    });
}

}  // namespace

Ref<DisplayObject> PictureActions::showPicture(const MouseAction& action, Action done, Arrivals* background,
                                               GifTime gifTime) {
    const auto box = _board.page().emplaceChild<Sprite>();
    box->setPosition(action.pathPoint());
    box->setRotation(action.pathValue(ROTATION));
    box->setScale(scaleOf(action.pathValue(SCALE_X)), scaleOf(action.pathValue(SCALE_Y)));
    const auto show = [this, box, gifTime = std::move(gifTime)](const Ref<ContentLoader>& loader, const Action& shown) {
        fillBox(*box, loader);
        const auto gif = as<GifPlayer>(loader)->animation();
        // Kept before its time is set, so that a GIF arriving while the lesson stands is stilled
        // from the start.
        if (gif) keep(gif);
        if (!gif || !gifTime) return shown();
        startGif(*gif, box, gifTime, shown);
    };
    load(make<GifPlayer>(), pictureUrl(action.content), show, std::move(done), background);
    return box;
}

// The frame must be alive, show the same content and still lie directly in the board's container;
// one that was removed from there has to be shown again.
bool PictureActions::repeatsAnimation(const MouseAction& action) const {
    const auto frame = _lastFrame.lock();
    return frame && action.content == _lastAnimation && frame->parent() == &_board.container();
}

void PictureActions::noteAnimation(const QString& content, const Ref<DisplayObject>& shownBy) {
    _lastAnimation = content;
    _lastFrame = shownBy;
}

Ref<DisplayObject> PictureActions::showAnimation(const MouseAction& action, Action done, Arrivals* background) {
    const auto frame = _board.page().emplaceChild<SWFContainer>(1, 1);
    // A background load leaves the last animation as it was; its caller can set it through
    // `noteAnimation`.
    if (!background) noteAnimation(action.content, frame);
    const auto show = [frame, position = action.pathPoint()](const Ref<ContentLoader>& loader, const Action& shown) {
        frame->resize(uint32_t(loader->info().size.width()), uint32_t(loader->info().size.height()));
        frame->setSwf(loader);
        frame->setPosition(position);
        shown();
    };
    load(make<ContentLoader>(), MouseActionPlayer::httpServer + action.content, show, std::move(done), background);
    return frame;
}

void PictureActions::load(const Ref<ContentLoader>& loader, const QString& url, Show show, Action done,
                          Arrivals* background) {
    Object* const owner = background ? static_cast<Object*>(background) : this;
    ContentLoader* const raw = loader.get();
    // The handlers hold the loader by a raw pointer, because a `Ref` in its own handlers would
    // keep it alive for good.
    const auto finish = [this, background, raw] {
        if (!background) return abandonLoad();
        raw->off(background);
        background->letGo(raw);
    };
    // A failure ends like a success, with `done` called and the box left empty, so whoever waits
    // goes on.
    const auto fail = [finish, url, done] {
        debugLog("MouseActionPlayer", "Warning:: Cannot find the path! " + loggable(url));
        finish();
        done();
    };
    if (!isWebUrl(url)) return fail();

    if (background) {
        background->keep(loader);
    } else {
        abandonLoad();
        _loader = loader;
    }
    loader->on(ErrorEvent::IO_ERROR, owner, fail);
    loader->on(Event::COMPLETE, owner, [raw, finish, show = std::move(show), done = std::move(done)] {
        // The `Ref` keeps the loader alive through the call, in which `finish` may drop its
        // keeper. `finish` goes before `done`, so `done` may start the next load without having it
        // abandoned.
        show(refOf(raw), [finish, done] {
            finish();
            done();
        });
    });
    loader->load(url);
}

void PictureActions::keep(const Ref<GifAnimation>& gif) {
    // Dropping the expired ones at each addition keeps the list from growing with every GIF shown.
    std::erase_if(_gifs, [](const auto& known) { return known.expired(); });
    _gifs.push_back(gif);
    gif->still(_stilled);
}

void PictureActions::still(bool stilled) {
    _stilled = stilled;
    for (const auto& known : _gifs)
        if (const auto gif = known.lock()) gif->still(stilled);
}

void PictureActions::abandonLoad() {
    // `_loader` is emptied first, so a second call does nothing, and the local `Ref` holds the
    // loader until its handlers are off.
    if (const auto loader = std::exchange(_loader, nullptr)) loader->off(this);
}

}  // namespace melvix::lesson

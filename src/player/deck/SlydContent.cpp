/*
 * Loads a deck, shows its pages and lays the replay of its annotations over them. A movie or
 * picture goes through a `ContentLoader` once all its bytes are there; anything else is read as a
 * page container, which can open before its last byte. Both ways meet in `adopt` and `complete`,
 * or in `fail`. `_arriving` and then `_pipe` mark a load in pieces, and `_opener` stands until
 * that load completes or fails. `empty` precedes a new load, as it cancels what is pending and
 * drops the old deck.
 */
#include "player/deck/SlydContent.h"

#include "lesson/MouseActionPlayer.h"
#include "lesson/PlayTimerCounter.h"
#include "lesson/RecorderSettings.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/io/Fetch.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"
#include "platform/io/Urls.h"
#include "platform/movie/ContentInfo.h"
#include "platform/movie/ContentLoader.h"
#include "player/deck/ContainerPages.h"
#include "player/deck/MoviePages.h"
#include "player/deck/SWFDecoder.h"
#include "player/zip/VxZipArchive.h"

namespace melvix::player {

using lesson::MouseActionPlayer;

SlydContent::SlydContent(Container* host) : _host(host), _hostLife(host ? host->lifeline() : Lifeline()) {
    setVisible(false);
    // The layer may still lie on the host, where it would stay behind when the deck leaves the
    // stage.
    on(Event::REMOVED_FROM_STAGE, this, &SlydContent::detachLayer);
}

SlydContent::~SlydContent() {
    if (_download) _download->cancel();
    dropAnnotations();
}

void SlydContent::load(const QString& url, std::optional<Shower> shower) {
    empty();
    if (!isWebUrl(url)) return failLater("a deck must come from the web");
    beginBytes(std::move(shower));
    const auto received = [this](const Result<QByteArray>& body) { endBytes(body ? Result<>() : body.failure()); };
    const auto piece = [this](const QByteArray& bytes) {
        if (!receive(bytes) && _download) _download->cancel();
    };
    _download = Fetch::start(&_load, url, guard(received), {.onChunk = guard(piece)});
}

void SlydContent::loadBytes(const QByteArray& bytes, std::optional<Shower> shower) {
    empty();
    if (bytes.size() > limits::MAX_DECK_FILE_BYTES) return failLater("the deck is too large");
    _shower = std::move(shower);
    const auto loader = make<ContentLoader>();
    _opener = loader;
    // `_opener` keeps the loader alive while it reads. The handler captures a bare pointer, as a
    // reference held in the loader's own handler would keep it alive for ever.
    loader->on(Event::COMPLETE, this,
               [=, this, loader = loader.get()] { adoptMovie(bytes, loader->content(), loader->info().size); });
    loader->on(ErrorEvent::IO_ERROR, this, [=, this] { openContainer(BytePipe::of(bytes)); });
    loader->loadBytes(bytes);
}

void SlydContent::beginBytes(std::optional<Shower> shower) {
    empty();
    _shower = std::move(shower);
    _arriving = QByteArray();
}

bool SlydContent::receive(const QByteArray& piece) {
    constexpr qsizetype SIGNATURE_BYTES = 8;
    if (!_arriving && !_pipe) return false;
    if ((_received += piece.size()) > limits::MAX_DECK_FILE_BYTES) {
        endBytes(Failure{"the deck is too large"});
        return false;
    }
    if (_pipe) {
        // Refused once the last page is out, or the pages cannot be read.
        if (!_pipe->write(piece)) return _pipe.reset(), false;
        holdBackDownload();
        return true;
    }
    *_arriving += piece;
    // A movie or a picture is shown whole; anything else can only be a page container.
    if (_arriving->size() < SIGNATURE_BYTES || ContentInfo::typeOf(*_arriving) != ContentType::Unknown) return true;
    // The bytes gathered so far go in first, so the container sees the file from its start. With
    // pieces of 5 and 4 bytes, the first is held back and the second makes 9, enough to judge the
    // type.
    _pipe = make<BytePipe>();
    (void)_pipe->write(*std::exchange(_arriving, std::nullopt));
    openContainer(_pipe);
    return true;
}

/// The network may be far faster than unpacking, and what waits is held in memory.
void SlydContent::holdBackDownload() {
    constexpr qsizetype MAX_WAITING_BYTES = 4 * limits::MEBIBYTE;
    if (!_download || _download->paused() || _pipe->waitingBytes() <= MAX_WAITING_BYTES) return;
    _download->pause();
    // Held by the pipe, which may end on the worker: it must not own the download.
    const auto resume = [download = std::weak_ptr(_download)] {
        if (const auto held = download.lock()) held->resume();
    };
    // Resuming only at half the limit keeps the download from stopping and starting with every
    // piece.
    _pipe->whenAtMost(MAX_WAITING_BYTES / 2, guard(resume));
}

void SlydContent::endBytes(const Result<>& outcome) {
    // Both are taken out first, so a second end finds nothing and returns, and `whole` outlives
    // the `empty` in `loadBytes`.
    const auto pipe = std::exchange(_pipe, nullptr);
    const auto whole = std::exchange(_arriving, std::nullopt);
    if (!pipe && !whole) return;
    if (pipe && outcome) return pipe->close();
    if (pipe) pipe->abandon();
    if (!outcome) {
        if (const auto download = std::exchange(_download, nullptr)) download->cancel();
        // With a pipe and no `_opener` the first page is already shown, so a broken transfer
        // leaves the deck as it is. Without a pipe nothing has been shown yet, and the load must
        // fail.
        if (_opener || !pipe) {
            _opener.reset();
            failLater(outcome.error());
        }
        return;
    }
    auto shower = std::move(_shower);
    loadBytes(*whole, std::move(shower));
}

void SlydContent::loadZip(const QByteArray& bytes) {
    const TemporaryFolder folder;
    // `open` unpacks and calls back before it returns, so `loadUnpacked` reads the files while the
    // temporary folder is still in scope.
    make<VxZipArchive>([&] { loadUnpacked(folder.path()); })->open(folder.path(), bytes);
}

void SlydContent::loadUnpacked(const QString& folder) {
    using Paths = lesson::RecorderSettings;
    const auto annotations = readFile(folder + '/' + Paths::PATH_CLASS_RECORD + Paths::PATH_ZPPT + "default.tavo");
    if (annotations) {
        if (!_shower) _shower = Shower();
        _shower->tavo = *annotations;
    }
    if (const auto deck = readFile(folder + '/' + Paths::PATH_SLYD + "default.slyd")) return loadBytes(*deck, _shower);
    if (annotations) annotate();
}

void SlydContent::dispose() {
    empty();
    _hostLife = {};
}

int SlydContent::totalFrames() const {
    // `_pageCount` holds the highest count so far: 8 annotated pages over a deck of 5 give 8.
    // `empty` stores it before the pages go.
    return std::max(_pageCount, _pages ? _pages->count() : 0);
}

bool SlydContent::whole() const {
    return !_opener && !_arriving && (!_pages || _pages->whole());
}

bool SlydContent::pageOnItsWay(int page) const {
    // With 3 pages out of an unfinished container, page 5 is on its way and page 3 is not. Before
    // there are pages nothing counts as on its way, so a wait is then released at once.
    return page > 0 && _pages && !_pages->whole() && page > _pages->count();
}

void SlydContent::whenPageOut(int page, Action out) {
    _pageWaits.emplace_back(page, std::move(out));
    releaseWaits(false);
}

void SlydContent::releaseWaits(bool all) {
    for (auto wait = _pageWaits.begin(); wait != _pageWaits.end();) {
        if (!all && pageOnItsWay(wait->first)) {
            ++wait;
            continue;
        }
        // Deferred, so an action that adds another wait cannot disturb this loop.
        callLater(this, std::move(wait->second));
        wait = _pageWaits.erase(wait);
    }
}

void SlydContent::empty() {
    _pageCount = totalFrames();
    _load.cancelCallbacks();
    if (const auto download = std::exchange(_download, nullptr)) download->cancel();
    if (const auto pipe = std::exchange(_pipe, nullptr)) pipe->abandon();
    _arriving.reset();
    _received = 0;
    _opener.reset();
    _shower.reset();
    dropAnnotations();
    removeChild(std::exchange(_pages, nullptr));
    _nominal = {0, 0};
    // Without pages none can come any more, so nobody is left waiting for the old deck.
    releaseWaits(true);
}

void SlydContent::adoptMovie(const QByteArray& bytes, const Ref<DisplayObject>& content, QSize declaredSize) {
    // A movie's own header gives its size; a picture, or a movie whose header cannot be read,
    // takes the size that the loader found.
    const auto head = as<MovieClip>(content) ? SWFDecoder::readHead(ByteReader(bytes)) : std::nullopt;
    adopt(make<MoviePages>(refOf(content.get()), head ? head->value(SWFDecoder::RECT).toRectF().size() : declaredSize));
    complete();
}

void SlydContent::openContainer(Ref<BytePipe> bytes) {
    const auto pages = make<ContainerPages>();
    _opener = pages;
    pages->open(std::move(bytes), guard([this, pages = pages.get()](const Result<>& opened) {
                    if (!opened) return fail(opened.error());
                    adopt(refOf(pages));
                    // Shown before `complete`, so the first page is there when listeners hear of
                    // the end.
                    showPage(1);
                    complete();
                }));
}

void SlydContent::adopt(Ref<Pages> pages) {
    _pages = addChild(std::move(pages));
    _pages->on(Event::CHANGE, this, [this] { releaseWaits(false); });
    _nominal = _pages->nominalSize();
}

void SlydContent::failLater(const QString& reason) {
    // Bound to `_load`, so a new load started before then drops the message of the old one.
    callLater(&_load, guard([this, reason] { fail(reason); }));
}

void SlydContent::complete() {
    // Cleared first: from here on a broken transfer no longer fails the deck. The annotations come
    // before `reveal`, which shows their layer too.
    _opener.reset();
    if (_shower) annotate();
    reveal();
    dispatch(Event::COMPLETE);
}

void SlydContent::fail(const QString& reason) {
    debugLog("SlydContent", reason);
    if (const auto download = std::exchange(_download, nullptr)) download->cancel();
    if (const auto pipe = std::exchange(_pipe, nullptr)) pipe->abandon();
    _arriving.reset();
    _opener.reset();
    reveal();
    dispatchEvent(ErrorEvent(ErrorEvent::IO_ERROR, reason));
}

void SlydContent::reveal() {
    setVisible(true);
    if (_layer) _layer->setVisible(true);
}

void SlydContent::annotate() {
    dropAnnotations();
    const auto file = MouseActionPlayer::loadByteArray(_shower->tavo);
    if (!file) return debugLog("SlydContent", "the annotations cannot be read");

    _layer = make<Sprite>();
    _layer->setVisible(visible());
    if (_hostLife.alive()) _host->addChild(_layer);
    if (_shower->httpServer) MouseActionPlayer::httpServer = *_shower->httpServer;

    _replayer = make<MouseActionPlayer>(_layer, this, make<lesson::PlayTimerCounter>());
    // The replay counts pages from 0 and the deck from 1, so its page 2 shows page 3. `showPage`
    // is used because `gotoAndStop` could drive the replay in turn.
    _replayer->setChangePageFun([this] { showPage(int(_replayer->nowpage()) + 1); });
    _replayer->setProps(_shower->props);
    _replayer->setPlayMode(MouseActionPlayer::ALMOST);
    _replayer->start(file);
    _pageCount = std::max(_pageCount, int(_replayer->frame()));

    const QSizeF lessonStage(file->width, file->height);
    // A lesson without a width or height leaves the deck its own size. Otherwise `_nominal` is
    // read again after the fitting.
    if (!_pages || lessonStage.isEmpty()) return;
    _pages->fitTo(lessonStage);
    _nominal = _pages->nominalSize();
}

void SlydContent::dropAnnotations() {
    // The replay works on the layer, so it is disposed before the layer goes.
    if (const auto replayer = std::exchange(_replayer, nullptr)) replayer->dispose();
    detachLayer();
    _layer.reset();
}

void SlydContent::detachLayer() {
    if (_layer) _layer->removeFromParent();
}

void SlydContent::clearScreen() {
    if (!_layer) return;
    _layer->removeChildren();
    _layer->graphics().clear();
}

void SlydContent::playend(MouseActionPlayer& replayer) {
    if (replayer.playEnded()) replayer.gotoAndStop(1);
}

void SlydContent::gotoAndStop(int page) {
    showPage(page);
    // A replay still under way keeps its own place; only one that has ended follows the page.
    if (_replayer && _replayer->playEnded()) _replayer->gotoAndStop(_index);
}

void SlydContent::nextFrame() {
    // At `INT_MAX` it stays, as adding 1 would overflow.
    gotoAndStop(_index < INT_MAX ? _index + 1 : _index);
}

void SlydContent::showPage(int page) {
    _index = std::max(page, 1);
    if (_pages) _pages->show(_index);
    // Moves the layer from the host into the deck, over the pages.
    addChild(_layer);
}

}  // namespace melvix::player

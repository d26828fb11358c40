#pragma once

#include "lesson/IMelvix.h"
#include "platform/core/BytePipe.h"
#include "platform/core/Result.h"
#include "platform/display/MovieClip.h"
#include "player/deck/Shower.h"

namespace melvix::platform {
class Fetch;
}

namespace melvix::player {

class Pages;

/// A slide deck: a clip whose frames are the pages, with the annotations of each page over it. Its file is a movie, a
/// single picture or a page container. Nothing in it ever runs as code.
///
/// It is hidden until a load ends, with `Event::COMPLETE` or `ErrorEvent::IO_ERROR` and never inside the call. A deck
/// that failed is empty, and so is a page that cannot be shown. A new load replaces the one in progress.
class SlydContent : public MovieClip, public lesson::IMelvix {
public:
    /// `host` takes the annotation layer until a page is shown. It may be null, and is not held.
    explicit SlydContent(Container* host);
    ~SlydContent() override;

    /// Fails for a URL that is not http or https.
    void load(const QString& url, std::optional<Shower> shower = {});
    void loadBytes(const QByteArray& bytes, std::optional<Shower> shower = {});
    /// A load whose bytes arrive piece by piece, through `receive` and then `endBytes`. A page container shows its
    /// first page as soon as that is out; a movie or a picture loads once it is whole.
    void beginBytes(std::optional<Shower> shower = {});
    /// False once the deck wants no more: it is too large, it failed, all of its pages are out, or the load has ended.
    bool receive(const QByteArray& piece);
    /// The download that brings the pieces, which the deck pauses while its unpacking catches up.
    void receiveFrom(const Ref<Fetch>& download) { _download = download; }
    /// A failure fails the deck, unless it has already shown a page: it then keeps those that are out.
    void endBytes(const Result<>& outcome);
    /// From an archive that holds a deck, its annotations or both, under the names that the recorder gives them.
    /// Annotations alone go over the deck that is loaded. An archive with neither changes nothing.
    void loadZip(const QByteArray& bytes);
    void dispose();

    /// Beyond the last page it shows that one, with the annotations of the page asked for.
    void gotoAndStop(int page) override;
    void nextFrame() override;
    /// The page asked for last: at least 1, and possibly above `totalFrames`.
    int currentFrame() const override { return _index; }
    /// The pages of the deck or of its annotations, whichever are more. It never shrinks. The pages of a container
    /// go on coming out after `Event::COMPLETE`, until the deck is `whole`.
    int totalFrames() const override;
    /// Whether all of the deck's own pages are there, or it failed.
    bool whole() const;
    /// Whether that page, from 1, is still to come out: the deck is whole once the rest of it has.
    bool pageOnItsWay(int page) const;
    /// `out`, never inside the call, once that page is out or can no longer come.
    void whenPageOut(int page, Action out);

    /// The nominal size, whatever the deck's scale. A plain page container has none, and gives its drawn size.
    double width() const override { return _nominal.width() > 0 ? _nominal.width() : MovieClip::width(); }
    double height() const override { return _nominal.height() > 0 ? _nominal.height() : MovieClip::height(); }

    // The deck is the host of the replay of its annotations.
    Stage* melvixStage() override { return stage(); }
    MovieClip* ppt() override { return this; }
    void clearScreen() override;
    NetStream* ns() override { return nullptr; }
    void pauseRecoder(bool) override {}
    void playend(lesson::MouseActionPlayer& replayer) override;
    void closeMsgMask() override {}
    void sendMsg(const QString&) override {}
    uint32_t classId() override { return 0; }
    void startRVideo(int) override {}
    void moveRVideo(double, double, int, int, int, int) override {}
    void stopRVideo(int) override {}

private:
    void empty();
    void loadUnpacked(const QString& folder);
    void adoptMovie(const QByteArray& bytes, const Ref<DisplayObject>& content, QSize declaredSize);
    void openContainer(Ref<BytePipe> bytes);
    void failLater(const QString& reason);
    void holdBackDownload();
    void adopt(Ref<Pages> pages);
    void complete();
    void fail(const QString& reason);
    void reveal();

    void annotate();
    void dropAnnotations();
    void detachLayer();
    void showPage(int page);
    void releaseWaits(bool all);

    Container* _host;
    Lifeline _hostLife;
    Object _load;  ///< owns the callbacks of the load in progress
    Ref<Fetch> _download;
    Ref<Object> _opener;                  ///< what is reading the bytes
    std::optional<QByteArray> _arriving;  ///< of a load in pieces, until it is known to be a page container
    Ref<BytePipe> _pipe;                  ///< into the page container, while its bytes arrive
    qint64 _received = 0;
    std::optional<Shower> _shower;
    Ref<Pages> _pages;
    Ref<Sprite> _layer;
    Ref<lesson::MouseActionPlayer> _replayer;
    QSizeF _nominal{0, 0};
    int _index = 1;
    int _pageCount = 1;
    std::vector<std::pair<int, Action>> _pageWaits;
};

}  // namespace melvix::player

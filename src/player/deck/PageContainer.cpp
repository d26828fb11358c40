#include "player/deck/PageContainer.h"

#include <mutex>

#include "platform/core/Background.h"
#include "platform/core/ByteBuffer.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Limits.h"
#include "platform/core/Log.h"
#include "platform/movie/ContentInfo.h"
#include "platform/movie/PictureReader.h"
#include "platform/movie/swf/MovieFile.h"
#include "player/deck/LzmaReader.h"

namespace melvix::player {
namespace {

constexpr int WORKERS = 4;
constexpr int BYTES_PER_PIXEL = 4;

std::mutex holdMutex;
std::function<void(qsizetype pagesOut)> holdBeforePage;

std::function<void(qsizetype pagesOut)> currentHold() {
    const std::scoped_lock lock(holdMutex);
    return holdBeforePage;
}

/// Whether a PNG is decoded into a byte a pixel, as one of grey or of numbered colours is.
bool hasBytePixels(const QByteArray& png) {
    constexpr qsizetype BIT_DEPTH_AT = 24, COLOR_TYPE_AT = 25;
    constexpr int GREY = 0, NUMBERED = 3, BYTE_DEPTH = 8;
    if (png.size() <= COLOR_TYPE_AT) return false;
    const int color = png[COLOR_TYPE_AT];
    return (color == GREY || color == NUMBERED) && png[BIT_DEPTH_AT] <= BYTE_DEPTH;
}

/// The decoders of JPEG and PNG read every byte of a picture also when they make it smaller, and fail alike, while
/// holding little more than the smaller picture; so a page is checked at an eighth of its sides, which costs far less
/// than showing it. A JPEG is read faster so too; a PNG a fifth slower, so one that is `waitedFor` is read whole. A
/// GIF, or a PNG of a byte a pixel, costs less read as it is, since its reduction would be made from four bytes a
/// pixel.
ShownSize checkedSize(const QByteArray& page, ContentType type, bool waitedFor) {
    constexpr double CHECKED_SIDE = 1.0 / 8;
    const bool smallerPng = type == ContentType::Png && !waitedFor && !hasBytePixels(page);
    if (type != ContentType::Jpeg && !smallerPng) return {};
    const auto info = ContentInfo::of(page);
    return info ? ShownSize{.box = QSizeF(info->size) * CHECKED_SIDE} : ShownSize();
}

/// A page stored in more bytes than a page may decode into shows nothing, so it is not kept.
Result<> unpackPage(LzmaReader& reader, PageSpool& spool,
                    const std::function<void(PageSpool::Span page, qint64 cost)>& out) {
    const auto field = reader.read(sizeof(int32_t));
    if (!field) return field.failure();
    const int32_t length = ByteReader(*field).readInt32();
    if (length <= 0) return Failure{"a page has no length"};
    if (length > limits::MAX_DECK_PAGE_BYTES) {
        if (auto skipped = reader.skip(length); !skipped) return skipped;
        out({}, length);
        return {};
    }
    const auto page = reader.read(length);
    if (!page) return page.failure();
    out(spool.append(*page), PageContainer::checkingCost(*page));
    return {};
}

}  // namespace

PageContainer::~PageContainer() {
    *_abandoned = true;
    if (_deck) _deck->abandon();
}

Result<> PageContainer::unpack(Ref<BytePipe> deck, PageSpool& spool, const std::atomic<bool>& abandoned,
                               const std::function<void(PageSpool::Span page, qint64 cost)>& out) {
    const auto opened = LzmaReader::open(std::move(deck), limits::MAX_DECK_BYTES);
    if (!opened) return opened.failure();
    LzmaReader& reader = **opened;

    const QByteArray header = ByteBuffer().writeUTF("vexorin-lzma").bytes();
    if (reader.read(header.size()).valueOr({}) != header) return Failure{"not a page container"};

    const auto hold = currentHold();
    for (qsizetype pages = 0; !abandoned && (pages == 0 || reader.bytesAvailable() > 0); ++pages) {
        if (pages == limits::MAX_DECK_PAGES) return Failure{"too many pages"};
        if (hold) hold(pages);
        if (auto page = unpackPage(reader, spool, out); !page) return page;
    }
    return {};
}

Result<> PageContainer::check(const QByteArray& page, bool waitedFor) {
    if (checkingCost(page) > limits::MAX_DECK_PAGE_BYTES) return Failure{"the page is too large"};
    const auto outcomeOf = [](const auto& result) { return result ? Result<>() : result.failure(); };
    const ContentType type = ContentInfo::typeOf(page);
    if (type == ContentType::Movie) return outcomeOf(swf::MovieFile::open(page));
    // Only whether it decodes counts, so it is not made paintable.
    return outcomeOf(PictureReader(page, checkedSize(page, type, waitedFor)).readShared());
}

qint64 PageContainer::checkingCost(const QByteArray& page) {
    if (ContentInfo::typeOf(page) == ContentType::Movie) {
        // A compressed movie is inflated to the length that it states.
        ByteReader preamble(page);
        preamble.skip(sizeof(uint32_t));
        const qint64 stated = preamble.readLittleEndian<uint32_t>();
        return page.startsWith("CWS") ? std::max(stated, page.size()) : page.size();
    }
    // A picture that is too large is refused before any pixel is decoded.
    const auto info = ContentInfo::of(page);
    const QSize size = info ? info->size : QSize();
    return info && limits::fitsPicture(size.width(), size.height())
               ? BYTES_PER_PIXEL * qint64(size.width()) * size.height()
               : page.size();
}

void PageContainer::holdBeforeEachPage(std::function<void(qsizetype pagesOut)> hold) {
    const std::scoped_lock lock(holdMutex);
    holdBeforePage = std::move(hold);
}

void PageContainer::open(Ref<BytePipe> deck, Ref<PageSpool> spool, Handlers handlers) {
    _deck = deck;
    _spool = std::move(spool);
    _handlers = std::move(handlers);
    const auto arrived = guard([this](PageSpool::Span page, qint64 cost) { arrive(page, cost); });
    const auto work = [deck, spool = _spool, arrived, abandoned = _abandoned] {
        return unpack(deck, *spool, *abandoned, [&](PageSpool::Span page, qint64 cost) {
            EventLoop::post([arrived, page, cost] { arrived(page, cost); });
        });
    };
    // It waits for the deck's bytes for as long as the download lasts.
    computeInBackground(
        this, work, [this](const Result<>& outcome) { unpacked(outcome); }, Waits::Yes);
}

void PageContainer::arrive(PageSpool::Span page, qint64 cost) {
    const qsizetype index = _pages++;
    _handlers.out(page);
    if (page.length == 0 || cost > limits::MAX_DECK_PAGE_BYTES) {
        checked(index, Failure{"the page is too large, or cannot be kept"});
    } else if (cost <= limits::MAX_CHECKED_PAGE_BYTES && cost <= _budgetLeft) {
        _budgetLeft -= cost;
        _toCheck.emplace_back(index, page);
        checkNext();
    } else {
        _usable = true;
        settle();
    }
}

void PageContainer::checkNext() {
    for (; _busyCheckers < WORKERS && !_toCheck.empty(); ++_busyCheckers) {
        const auto [index, page] = _toCheck.front();
        _toCheck.pop_front();
        // Structured bindings are named in captures only from clang 16 on.
        computeInBackground(
            this, [spool = _spool, page = page, waitedFor = !_opened] { return check(spool->read(page), waitedFor); },
            [this, index = index](const Result<>& outcome) {
                --_busyCheckers;
                checked(index, outcome);
                checkNext();
            });
    }
}

void PageContainer::checked(qsizetype index, const Result<>& outcome) {
    if (outcome) {
        _usable = true;
    } else {
        debugLog("SlydContent", QString("page %1 is left empty: %2").arg(index + 1).arg(outcome.error()));
        _handlers.emptied(index);
    }
    settle();
}

void PageContainer::unpacked(const Result<>& outcome) {
    if (!outcome) {
        debugLog("SlydContent", QString("the pages after page %1 cannot be read: %2").arg(_pages).arg(outcome.error()));
    }
    _unpacked = outcome;
    settle();
}

void PageContainer::settle() {
    const bool done = _unpacked && _busyCheckers == 0 && _toCheck.empty();
    if (!_opened && _usable) {
        _opened = true;
        _handlers.opened({});
    } else if (!_opened && done) {
        _opened = true;
        _handlers.opened(_pages == 0 && !*_unpacked ? _unpacked->failure() : Failure{"no page can be shown"});
        return finish();
    }
    if (_opened && done) {
        finish();
        _handlers.ended();
    }
}

void PageContainer::finish() {
    *_abandoned = true;
    _deck->abandon();
    cancelCallbacks();
}

}  // namespace melvix::player

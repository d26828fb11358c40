#include "player/deck/PageContainer.h"

#include "platform/core/Background.h"
#include "platform/core/ByteBuffer.h"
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

Result<QByteArray> readPage(LzmaReader& reader) {
    const auto field = reader.read(sizeof(int32_t));
    if (!field) return field;
    const int32_t length = ByteReader(*field).readInt32();
    if (length <= 0) return Failure{"a page has no length"};
    return reader.read(length);
}

/// The pages whose checks the budget allows, in their order. Those too large to be shown fail theirs at once.
std::vector<qsizetype> pagesToCheck(const QByteArrayList& pages) {
    std::vector<qsizetype> chosen;
    qint64 left = limits::MAX_DECK_CHECK_BYTES;
    for (qsizetype index = 0; index < pages.size(); ++index) {
        const qint64 cost = PageContainer::checkingCost(pages[index]);
        if (cost > limits::MAX_DECK_PAGE_BYTES) {
            chosen.push_back(index);
        } else if (cost <= limits::MAX_CHECKED_PAGE_BYTES && cost <= left) {
            left -= cost;
            chosen.push_back(index);
        }
    }
    return chosen;
}

}  // namespace

struct PageContainer::Unpacked {
    QByteArrayList pages;
    std::vector<qsizetype> toCheck;
};

Result<QByteArrayList> PageContainer::unpack(const QByteArray& deck) {
    const auto opened = LzmaReader::open(deck, limits::MAX_DECK_BYTES);
    if (!opened) return opened.failure();
    LzmaReader& reader = **opened;

    const QByteArray header = ByteBuffer().writeUTF("vexorin-lzma").bytes();
    if (reader.read(header.size()).valueOr({}) != header) return Failure{"not a page container"};

    QByteArrayList pages;
    do {
        if (pages.size() == limits::MAX_DECK_PAGES) return Failure{"too many pages"};
        const auto page = readPage(reader);
        if (!page) return page.failure();
        pages.append(*page);
    } while (reader.bytesAvailable() > 0);
    return pages;
}

Result<> PageContainer::check(const QByteArray& page) {
    if (checkingCost(page) > limits::MAX_DECK_PAGE_BYTES) return Failure{"the page is too large"};
    const auto outcomeOf = [](const auto& result) { return result ? Result<>() : result.failure(); };
    return ContentInfo::typeOf(page) == ContentType::Movie ? outcomeOf(swf::MovieFile::open(page))
                                                           : outcomeOf(decodePicture(page));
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

void PageContainer::open(const QByteArray& deck, Done done) {
    _done = std::move(done);
    const auto unpackAndPlan = [deck]() -> Result<Unpacked> {
        auto pages = unpack(deck);
        if (!pages) return pages.failure();
        auto toCheck = pagesToCheck(*pages);
        return Unpacked{std::move(*pages), std::move(toCheck)};
    };
    computeInBackground(this, unpackAndPlan, [this](const Result<Unpacked>& unpacked) {
        unpacked ? checkAll(*unpacked) : finish(unpacked.failure());
    });
}

void PageContainer::checkAll(const Unpacked& unpacked) {
    _pages = unpacked.pages;
    const auto work = [unpacked, next = make<std::atomic<size_t>>(0), abandoned = _abandoned] {
        std::vector<std::pair<qsizetype, QString>> failed;
        for (size_t at = 0; !*abandoned && (at = (*next)++) < unpacked.toCheck.size();) {
            const qsizetype index = unpacked.toCheck[at];
            if (const auto checked = check(unpacked.pages[index]); !checked) {
                failed.emplace_back(index, checked.error());
            }
        }
        return failed;
    };
    const auto done = [this](const std::vector<std::pair<qsizetype, QString>>& failed) {
        for (const auto& [index, reason] : failed) {
            debugLog("SlydContent", QString("page %1 is left empty: %2").arg(index + 1).arg(reason));
            _pages[index].clear();
        }
        _failed += qsizetype(failed.size());
        if (--_busyWorkers > 0) return;
        if (_failed == _pages.size()) return finish(Failure{"no page can be shown"});
        finish(std::exchange(_pages, {}));
    };
    const auto workers = std::clamp(int(unpacked.toCheck.size()), 1, WORKERS);
    for (_busyWorkers = 0; _busyWorkers < workers; ++_busyWorkers) computeInBackground(this, work, done);
}

void PageContainer::finish(Result<QByteArrayList> outcome) {
    *_abandoned = true;
    cancelCallbacks();
    std::exchange(_done, {})(std::move(outcome));
}

}  // namespace melvix::player

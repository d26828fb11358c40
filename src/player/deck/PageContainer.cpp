#include "player/deck/PageContainer.h"

#include "platform/core/Background.h"
#include "platform/core/ByteBuffer.h"
#include "platform/core/Limits.h"
#include "platform/movie/ContentInfo.h"
#include "platform/movie/PictureReader.h"
#include "platform/movie/swf/MovieFile.h"
#include "player/deck/LzmaReader.h"

namespace melvix::player {
namespace {

constexpr int WORKERS = 4;

Result<QByteArray> readPage(LzmaReader& reader) {
    const auto field = reader.read(sizeof(int32_t));
    if (!field) return field;
    const int32_t length = ByteReader(*field).readInt32();
    if (length <= 0) return Failure{"a page has no length"};
    return reader.read(length);
}

}  // namespace

Result<QByteArrayList> PageContainer::unpack(const QByteArray& deck) {
    const auto opened = LzmaReader::open(deck);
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
    const auto outcomeOf = [](const auto& result) { return result ? Result<>() : result.failure(); };
    return ContentInfo::typeOf(page) == ContentType::Movie ? outcomeOf(swf::MovieFile::open(page))
                                                           : outcomeOf(decodePicture(page));
}

void PageContainer::open(const QByteArray& deck, Done done) {
    _done = std::move(done);
    computeInBackground(
        this, [deck] { return unpack(deck); },
        [this](const Result<QByteArrayList>& pages) { pages ? checkAll(*pages) : finish(pages); });
}

void PageContainer::checkAll(const QByteArrayList& pages) {
    const auto work = [pages, next = make<std::atomic<qsizetype>>(0), abandoned = _abandoned]() -> Result<> {
        for (qsizetype index = 0; !*abandoned && (index = (*next)++) < pages.size();) {
            if (auto checked = check(pages[index]); !checked) return checked;
        }
        return {};
    };
    const auto done = [this, pages](const Result<>& checked) {
        if (!checked) return finish(checked.failure());
        if (--_busyWorkers == 0) finish(pages);
    };
    for (_busyWorkers = 0; _busyWorkers < WORKERS; ++_busyWorkers) computeInBackground(this, work, done);
}

void PageContainer::finish(Result<QByteArrayList> outcome) {
    *_abandoned = true;
    cancelCallbacks();
    std::exchange(_done, {})(std::move(outcome));
}

}  // namespace melvix::player

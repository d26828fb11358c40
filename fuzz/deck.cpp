// Slide decks: reads the input as a movie's header and as a page container, and paints some of its pages. Mutations
// seldom survive LZMA, so the input is also tried as what a container holds.
#include <lzma.h>

#include "platform/core/Application.h"
#include "platform/core/Background.h"
#include "platform/core/ByteBuffer.h"
#include "platform/core/EventLoop.h"
#include "platform/display/Stage.h"
#include "player/deck/ContainerPages.h"
#include "player/deck/SWFDecoder.h"

using namespace melvix;

namespace {

QByteArray compressed(const QByteArray& bytes) {
    constexpr uint8_t DEFAULT_PROPERTIES = 0x5D;
    lzma_options_lzma options;
    lzma_lzma_preset(&options, 0);
    options.dict_size = LZMA_DICT_SIZE_MIN;
    const lzma_filter filters[] = {{LZMA_FILTER_LZMA1, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
    std::vector<uint8_t> stream(lzma_stream_buffer_bound(2 * bytes.size()));
    size_t length = 0;
    if (lzma_raw_buffer_encode(filters, nullptr, reinterpret_cast<const uint8_t*>(bytes.constData()), bytes.size(),
                               stream.data(), &length, stream.size()) != LZMA_OK) {
        return {};
    }
    ByteBuffer file;
    file.writeInt8(DEFAULT_PROPERTIES).writeLittleEndian(options.dict_size).writeLittleEndian(uint64_t(bytes.size()));
    return file.writeBytes({stream.data(), qsizetype(length)}).bytes();
}

void showDeck(const QByteArray& deck) {
    constexpr int STAGE_SIDE = 64, PATIENCE_MS = 10'000;
    const auto stage = make<Stage>(STAGE_SIDE, STAGE_SIDE);
    const auto pages = stage->emplaceChild<player::ContainerPages>();
    std::optional<Result<>> opened;
    pages->open(BytePipe::of(deck), [&](const Result<>& outcome) { opened = outcome; });
    if (!EventLoop::runUntil([&] { return opened && (!*opened || pages->whole()); }, PATIENCE_MS) || !*opened) return;
    pages->fitTo({STAGE_SIDE, STAGE_SIDE});
    for (const int page : {1, pages->count()}) {
        pages->show(page);
        stage->render();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto* const application = new Application(Application::Screen::None);
    (void)application;

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    (void)player::SWFDecoder::readHead(ByteReader(bytes));
    showDeck(bytes);
    showDeck(compressed(bytes));
    // What the workers still hold when an input ends would be taken for a leak of that input.
    constexpr int PATIENCE_MS = 10'000;
    EventLoop::runUntil([] { return PendingWork::count() == 0; }, PATIENCE_MS);
    return 0;
}

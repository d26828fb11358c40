/*
 * Loads a deck, runs the event loop until the wanted page is out, and puts the deck on a stage of
 * its own size.
 */
#include "platform/core/EventLoop.h"
#include "platform/core/Numbers.h"
#include "platform/io/Files.h"
#include "player/deck/SlydContent.h"
#include "render/Commands.h"

namespace melvix::render {
namespace {

constexpr int PATIENCE_MS = 60'000;

}  // namespace

Result<> renderDeck(const Arguments& arguments, Studio& studio) {
    const auto page = arguments.wholeNumber("page");
    if (!page) return page.failure();
    const auto bytes = readFile(arguments.file());
    if (!bytes) return bytes.failure();

    const auto deck = make<player::SlydContent>(nullptr);
    Object listener;
    // Errors arrive as events while the loop runs, so they are kept here and returned after the
    // wait.
    Result<> loaded;
    deck->on(ErrorEvent::IO_ERROR, &listener,
             [&](const ErrorEvent& event) { loaded = Failure{arguments.file() + ": " + event.text}; });
    deck->loadBytes(*bytes);
    // The pages of a container come out one after the other: the one asked for is shown as soon as it is out.
    const auto there = [&] { return deck->visible() && (deck->whole() || deck->totalFrames() >= *page); };
    if (!EventLoop::runUntil(there, PATIENCE_MS)) return Failure{"loading does not end"};
    if (deck->whole()) {
        if (auto settled = studio.settle(); !settled) return settled;
    }
    if (!loaded) return loaded;

    // Checked only now, because the number of pages is unknown before loading. A page beyond the
    // end waits for the whole deck, and 0 or less passes the wait as soon as the deck is visible.
    if (*page < 1 || *page > deck->totalFrames()) {
        return Failure{QString("--page must be from 1 to %1").arg(deck->totalFrames())};
    }
    deck->gotoAndStop(*page);
    // Rounded up so that no edge is cut: 800.4 becomes 801.
    const auto stage = studio.openStage({toInt32(std::ceil(deck->width())), toInt32(std::ceil(deck->height()))});
    if (!stage) return stage.failure();
    (*stage)->addChild(deck);
    return {};
}

}  // namespace melvix::render

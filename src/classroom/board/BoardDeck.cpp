/*
 * Loads the slides in two steps and fits them to the board. The annotations are fetched first,
 * because the loader takes them together with the deck; without them the deck loads plain. When
 * the loader reports completion, the deck is scaled, turned to the record's page and given a
 * background, and when it reports an error, the pupil can start both steps again.
 */
#include "classroom/board/BoardDeck.h"

#include "classroom/Channel.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/io/Fetch.h"
#include "platform/io/Urls.h"

namespace melvix::classroom {
namespace {

constexpr QSizeF SIZE_OF_A_DECK_WITHOUT_ONE(891, 630);
constexpr Rgb BACKGROUND = 0xF7F7F7;

}  // namespace

BoardDeck::BoardDeck(Sprite& board, Ref<shell::OnlineData> onlineData)
    : _board(board), _onlineData(std::move(onlineData)), _ppt(board.emplaceChild<player::SlydLoader>(&board)) {
    // Both listeners are in place before loadSlydTavo, which may start the load at once.
    _ppt->contentLoaderInfo()->on(Event::COMPLETE, this, &BoardDeck::onCompletePPT);
    _ppt->contentLoaderInfo()->on(ErrorEvent::IO_ERROR, this, &BoardDeck::onLoadPPTError);
    loadSlydTavo();
}

void BoardDeck::loadSlydTavo() {
    if (!isWebUrl(_onlineData->mytavo)) return createPPT(std::nullopt);
    Fetch::start(this, _onlineData->mytavo, [this](const Result<QByteArray>& tavo) { onLoadSlydTavo(tavo); });
}

void BoardDeck::onLoadSlydTavo(const Result<QByteArray>& tavo) {
    if (!tavo) {
        debugLog("MelvixPlayerOnline", "the slides show without their annotations: " + tavo.error());
        return createPPT(std::nullopt);
    }
    const QString folder =
        "/resCloud/" + QString::number(_onlineData->teacherID) + '/' + Clock::dateTime().toString("yyyy/MM/");
    createPPT(player::Shower{*tavo, lesson::BoardProps::standard(), application().onlineServer + folder});
}

void BoardDeck::createPPT(std::optional<player::Shower> shower) {
    if (!_onlineData->myppt.isEmpty()) _ppt->load(_onlineData->myppt, std::move(shower));
}

void BoardDeck::onCompletePPT() {
    const double width = _ppt->width() > 0 ? _ppt->width() : SIZE_OF_A_DECK_WITHOUT_ONE.width();
    const double height = _ppt->height() > 0 ? _ppt->height() : SIZE_OF_A_DECK_WITHOUT_ONE.height();
    // Each axis has its own scale: a deck of 891 by 630 on a board of 1782 by 630 is stretched 2
    // times across and left as it is down.
    _ppt->setScale(_onlineData->bwidth / width, _onlineData->bheight / height);
    changePPTpage(_onlineData->page);
    _board.graphics().clear().beginFill(BACKGROUND).drawRect(0, 0, _onlineData->bwidth, _onlineData->bheight).endFill();
}

void BoardDeck::onLoadPPTError() {
    application().msg("PPT加载失败，是否重试?", shell::box::QUESTION, guard([this] { loadSlydTavo(); }));
}

void BoardDeck::changePPTpage(int page) {
    // Without content the request is dropped; onCompletePPT later turns to the page in the record
    // instead.
    if (const auto deck = _ppt->content()) deck->gotoAndStop(page);
}

void BoardDeck::dispose() {
    cancelCallbacks();
    _ppt->unload();
}

}  // namespace melvix::classroom

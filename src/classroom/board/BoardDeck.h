#pragma once

#include "platform/core/Result.h"
#include "player/deck/SlydLoader.h"
#include "shell/records/OnlineData.h"

namespace melvix::classroom {

/// The slides of a class with their prepared annotations, stretched over the board. When they cannot be loaded the
/// pupil is asked whether to try again.
class BoardDeck : public Object {
public:
    /// Adds the deck to `board`, and starts loading.
    BoardDeck(Sprite& board, Ref<shell::OnlineData> onlineData);

    void changePPTpage(int page);
    void dispose();

private:
    void loadSlydTavo();
    void onLoadSlydTavo(const Result<QByteArray>& tavo);
    void createPPT(std::optional<player::Shower> shower);
    void onCompletePPT();
    void onLoadPPTError();

    Sprite& _board;
    Ref<shell::OnlineData> _onlineData;
    Ref<player::SlydLoader> _ppt;
};

}  // namespace melvix::classroom

#pragma once

#include "classroom/CommandData.h"
#include "classroom/control/OnlinePlayerUI.h"

namespace melvix::classroom {

class MelvixPlayerOnline;

/// Asks for the floor and gives it back, publishes the pupil while he has it, and plays the others who speak.
/// A press only sends; the state changes when the server says so.
class FloorControl : public Object {
public:
    FloorControl(Ref<shell::OnlineData> onlineData, Ref<MelvixPlayerOnline> board);

    const Ref<OnlinePlayerUI>& widget() const { return _widget; }
    bool isTalking() const { return _widget->asking == OnlinePlayerUI::TALKING; }

    /// Hears every message that is no error.
    void receive(uint32_t code, const CommandData& data);

    /// A command is waiting for any message at all, and until then presses are lost.
    bool calling = false;

private:
    void sendRequest();
    void quitRequest();
    void onPublish();
    void answered(bool granted, const QString& stream);
    void speakerStarted(uint32_t uid, const QString& stream);
    void speakerStopped(uint32_t uid, const QString& stream);

    Ref<shell::OnlineData> _onlineData;
    Ref<MelvixPlayerOnline> _board;
    Ref<OnlinePlayerUI> _widget;
};

}  // namespace melvix::classroom

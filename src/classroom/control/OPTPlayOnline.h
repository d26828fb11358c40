#pragma once

#include "classroom/CommandData.h"
#include "classroom/tools/ToolCodes.h"
#include "net/media/VxnetEvent.h"
#include "shell/controls/OPT.h"
#include "shell/records/OnlineData.h"

namespace melvix::shell {
class VoteWin;
}

namespace melvix::classroom {

class FileSharing;
class FloorControl;
class MelvixPlayerOnline;
class ToolBar;

/// All that the pupil operates during a live class, laid over its board: the tool bar, the raised hand, shared files
/// and votes. It keeps the roster, and ends the class.
class OPTPlayOnline : public shell::OPT {
public:
    /// The size that it is designed for; it stretches itself over the stage.
    static constexpr double realWidth = 920;
    static constexpr double realHight = 600;

    OPTPlayOnline(Ref<shell::OnlineData> classData, Ref<MelvixPlayerOnline> board);

    void buildUI() override;
    void dispose() override;

    /// Does what the tool-bar button of that `ID` does.
    void useTool(uint32_t id);
    /// Null until it is built.
    const Ref<FileSharing>& files() const { return _files; }

    /// Closes the connection and the board, and shows the main screen.
    void back2home();
    /// The same, once the class has been settled with the web service.
    void logo2server();

private:
    void buildCloseButton();
    void buildVoteWindow();
    void voteBegins();
    void registerBackKey();
    void toggleToolBar();
    /// Returns whether the drawing tool is to be armed again.
    bool runTool(uint32_t id);
    void toggleCamera();
    void confirmLeaving();

    void receive(const net::VxnetEvent& event);
    void connectionStatus(const QString& code);
    void someoneJoined(uint32_t uid, uint32_t people);
    void someoneLeft(uint32_t uid, uint32_t people, const QString& stream);
    void classStarts(uint32_t people, const QString& stream);
    void addParticipants(const QVariantList& participants);
    void updateParticipant(const QVariant& participant);
    void updateRoster(const QVariantList& participants);

    Ref<shell::OnlineData> _classData;
    Ref<MelvixPlayerOnline> _board;
    Ref<ToolBar> _toolBar;
    Ref<FloorControl> _floor;
    Ref<FileSharing> _files;
    Ref<shell::VoteWin> _voteWin;
    std::optional<qint64> _voteEnds;  ///< on the clock, in milliseconds
    int _tooltype = ToolCodes::NO_TOOL;
    int _chordIndex = -1;
    /// From the moment that the pupil leaves, or is told to.
    bool _leaving = false;
};

}  // namespace melvix::classroom

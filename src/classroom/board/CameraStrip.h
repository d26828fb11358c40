#pragma once

#include "classroom/board/BoardLayers.h"
#include "classroom/tools/ToolShower.h"

namespace melvix::classroom {

/// The camera tiles on the board, by the names of their streams. Those announced for the top right corner line up
/// from there.
class CameraStrip {
public:
    /// Sent by the board for every tile.
    static constexpr EventType<Event> OPEN_CAMERA{"opencamera"};
    static constexpr EventType<Event> CLOSE_CAMERA{"closecamera"};

    CameraStrip(Container& board, const BoardLayers& layers, Ref<shell::OnlineData> onlineData)
        : _board(board), _layers(layers), _onlineData(std::move(onlineData)) {}

    /// Shows the pupil's own camera, and with `publish` sends it to the class. Nothing opens without a camera, or
    /// before the roster has named the pupil's stream.
    void drawMyCamera(bool publish);
    void drawCloseMyCamera(bool publish);
    bool isMyCameraOpen() const;

    /// Shows a stream that is playing; one that is not shows when `play` starts it.
    void drawCamera(const QString& name, QPointF place, QSize size);
    /// Returns the tile that was closed. With `checkMe` the pupil's own tile stays, and only stops sending.
    Ref<ToolShower> drawCloseCamera(const QString& name, bool checkMe = false);
    void play(const QString& name, double start = -2, double len = -1, bool reset = true);

    /// Writes the names of the roster on the tiles.
    void getAllStudentReady(const shell::OnlineData& data);
    void raiseTiles();
    void dispose();

private:
    struct Announcement {
        QPointF place;
        QSize size;
    };

    std::optional<QString> myStream() const;
    void _drawCamera(const Ref<Video>& video, const QString& name, QPointF place, QSize size);
    void flushOrderCamera();

    Container& _board;
    const BoardLayers& _layers;
    Ref<shell::OnlineData> _onlineData;
    std::map<QString, Ref<ToolShower>> _cameraList;
    std::vector<Ref<ToolShower>> _cameraOrderList;
    std::map<QString, Announcement> _cameraNameList;
    std::optional<QString> _myTile;
};

}  // namespace melvix::classroom

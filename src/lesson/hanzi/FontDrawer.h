#pragma once

#include "lesson/hanzi/FontWritePorcessData.h"
#include "platform/core/Result.h"
#include "platform/core/Xml.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace melvix::lesson {

class FontData;

/// Writes one Chinese character stroke by stroke on a practice grid, and sends `Event::COMPLETE` after the last.
/// Leaving the stage stops the writing and its sound.
class FontDrawer : public Sprite {
public:
    /// A stroke begins; `soundType` is its type.
    static constexpr EventType<Event> SOUND_EVENT{"PlayerSound"};
    static constexpr QPointF GRID_CORNER{80, 30};

    static inline int WRITE_SPEED = 200;  ///< milliseconds for a step; read when data arrives
    static inline int FLYX = 15;          ///< how far each revealed rectangle is widened to the left
    static inline int SIZE = 300;         ///< of the grid; read at construction

    /// The grid's colour; -1 for no grid.
    explicit FontDrawer(int32_t color = 0xFF0000);
    ~FontDrawer() override;

    /// Takes a stroke description, in place of an earlier one. Fails for a text that is not XML, or a null element.
    Result<> initData(const QString& data);
    Result<> initData(const Xml& description);
    /// Loads the description. `onLoaded` is not called after a failure.
    void initURL(const QString& url, Action onLoaded = {});
    /// A stroke's sound is `path`, its type and `type`. An empty path stands for `MouseActionPlayer::SOUND_URL` and
    /// `SOUND_TYPE`. A path may name installed files, so check one from a file or a peer with `isWebUrl`.
    void setSoundPath(const QString& path, const QString& type = ".mp3");

    /// Wipes and writes the whole character. Ignored without data, and while it is writing.
    void autoWrite();
    /// Shows the strokes before `step` at once and writes the next; after the last it wipes and starts over. Without
    /// data it only remembers `step`.
    void writeStep(bool reset = false, uint32_t step = 0);
    /// Shows at once and in silence what the requests would have written by `now`, and writes on from there as they
    /// would have. Ignored without data.
    void writeAsBy(const std::vector<FontWritePorcessData::Request>& requests, double now);
    bool running() const;
    /// While stilled, the writing stands, without its sound, and afterwards goes on from where it stood.
    void still(bool stilled);
    /// How many strokes are finished.
    uint32_t playStep() const;

    int soundType = 0;

private:
    void stop();

    const Ref<Sprite> _writing = make<Sprite>();
    const Ref<Shape> _outline = make<Shape>();
    Ref<FontData> _data;
    Action _onLoaded;
    QString _soundPath;
    QString _soundExtension;
    uint32_t _pendingStep = 0;
    bool _stilled = false;
};

}  // namespace melvix::lesson

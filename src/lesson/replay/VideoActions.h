#pragma once

#include <deque>

#include "lesson/replay/Board.h"
#include "lesson/replay/Unbuilt.h"
#include "lesson/video/MyVideo.h"

namespace melvix::lesson {

/// Places video clips on the page, and drives them.
class VideoActions {
public:
    explicit VideoActions(Board& board) : _board(board) {}

    /// One clip more than `limits::MAX_LESSON_VIDEOS` closes the oldest. A file from the web plays from `from` seconds.
    Ref<MyVideo> show(MouseAction& action, bool playsAtOnce, bool connects = true, double from = 0);
    /// Reaches the clips of the page that shows; the tick performs it at `at` milliseconds.
    void control(MouseAction& action, double at);
    /// Shows a clip that a seek passed over (`clip`, with its controls): where its controls had put it, at the time
    /// where playing would have it at `now`, playing or not. `settled` is called once it shows its picture or cannot; a
    /// clip known to have ended by then is not connected again.
    Ref<MyVideo> showAsPlayed(const Unbuilt::Entry& clip, bool playsAtOnce, double now, Action settled);
    /// A seek's walk has passed a control of the clips that it made on the page shown, at `at` milliseconds.
    void noteControl(const Ref<MouseAction>& control, double at);
    /// What made a clip in a seek's walk, with the controls that the walk has passed since; null for another clip.
    std::optional<Unbuilt::Entry> madeBy(const MyVideo& clip) const;
    /// A seek's walk has turned the page: the clips that it made on it stand from `stamp`, as leaving the stage has
    /// them stand in play.
    void leavePage(double stamp);
    /// A seek's walk has come to its end at `now`: a clip that it made before, for a magnifier's still, goes on to
    /// where playing has it at `now`, once that still is taken.
    void keepPace(double now);
    /// Stills every clip, those made meanwhile too, while the lesson's time stands: a clip keeps pace with the lesson.
    void still(bool stilled);
    /// Closes every clip, wherever it is.
    void closeAll();
    /// The id that a clip or a control is for; from the start of the payload, which is left there.
    static int idOf(MouseAction& action);
    /// A control that pauses clip `id` at `stamp`, as leaving the stage does.
    static Ref<MouseAction> pauseAt(int id, double stamp);

private:
    /// How far a clip has played, from when the tick performed it and the controls that it obeyed.
    struct Reckoning {
        bool playing;
        double seconds;
        double since;  ///< the moment up to which `seconds` counts, in milliseconds

        void passTo(double moment);
        /// False for a control that does not change its time: it only places the clip.
        bool obey(uint32_t command, double to);
    };
    struct Reckoned {
        std::weak_ptr<MyVideo> clip;
        Reckoning reckoning;
        double shownAt;  ///< the seconds at which it was made to show
        Unbuilt::Entry made;
    };

    void enrol(const Ref<MyVideo>& clip, const QString& content);
    void keepLastPicture(const MyVideo& clip, const QString& content);

    Board& _board;
    std::deque<std::pair<std::weak_ptr<MyVideo>, QString>> _clips;  ///< with what they play
    std::map<QString, double> _lengths;                             ///< in seconds, of what has played
    std::map<QString, Ref<BitmapData>> _lastPictures;               ///< of what has played to its end
    std::vector<Reckoned> _reckoned;                                ///< from `showAsPlayed`, till a walk ends
    bool _stilled = false;
};

}  // namespace melvix::lesson

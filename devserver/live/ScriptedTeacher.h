#pragma once

#include "devserver/live/LiveClass.h"
#include "devserver/live/TeacherScript.h"
#include "devserver/rtmp/Broadcast.h"

namespace melvix::devserver {

class MediaServer;

/// Teaches a class for as long as a pupil is in it: starts it, goes through a script in a loop with the recorded voice
/// and camera picture, gives the floor to whoever asks, and accepts every file.
class ScriptedTeacher : public Object {
public:
    ScriptedTeacher(LiveClass& liveClass, MediaServer& media, TeacherScript script);

    /// Off, the teacher does nothing by himself: a test takes the steps, or acts on the class directly.
    void setAutomatic(bool automatic);
    /// Carries out the next step of the script. False when there is none left.
    bool step();
    const TeacherScript& script() const { return _script; }

private:
    void begin();
    void end();
    void runScript();
    void scheduleStep();
    void answer(PupilEvent& event);

    LiveClass& _class;
    MediaServer& _media;
    TeacherScript _script;
    bool _automatic = true;
    size_t _next = 0;
    double _roundStart = 0;
    Object _lesson;  ///< owns all that waits for its time
    Ref<Broadcast> _broadcast;
};

}  // namespace melvix::devserver

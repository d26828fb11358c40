#pragma once

#include <QString>

#include "platform/core/Basics.h"

namespace melvix::platform {
class MovieClip;
class NetStream;
class Stage;
}  // namespace melvix::platform

namespace melvix::lesson {

class MouseActionPlayer;

/// The host of a replayer: the screen around the board. Any of these may dispose or drop the replayer.
class IMelvix {
public:
    virtual ~IMelvix() = default;

    /// Null while the host is off the stage.
    virtual Stage* melvixStage() = 0;
    /// The slide deck, whose frames are the pages, or null.
    virtual MovieClip* ppt() = 0;
    /// Removes every child of the replayer's container, and its vector drawing.
    virtual void clearScreen() = 0;
    virtual NetStream* ns() = 0;
    virtual void pauseRecoder(bool flag) = 0;
    /// The replay has ended: at once in the mode `ALMOST`, else eight seconds ago.
    virtual void playend(MouseActionPlayer& replayer) = 0;
    virtual void closeMsgMask() = 0;
    virtual void sendMsg(const QString& text) = 0;
    virtual uint32_t classId() = 0;

    /// Show, place and hide the recorded camera. The place is in units of the lesson's stage, whose size is given.
    virtual void startRVideo(int mode) = 0;
    virtual void moveRVideo(double x, double y, int width, int height, int lessonWidth, int lessonHeight) = 0;
    virtual void stopRVideo(int mode) = 0;

    /// Whether the deck's page, from 1, is still on its way: a page turn to it holds the replay, as a load does.
    virtual bool deckPageArriving(int /*page*/) { return false; }
    /// `arrived` once that page is out, or can no longer come.
    virtual void awaitDeckPage(int /*page*/, Action arrived) { arrived(); }
};

}  // namespace melvix::lesson

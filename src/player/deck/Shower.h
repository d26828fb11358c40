#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include "lesson/props/BoardProps.h"

namespace melvix::player {

/// The annotations that were prepared for a deck, and what their replay needs.
struct Shower {
    QByteArray tavo;  ///< a lesson file; the pages stay plain when it cannot be read
    lesson::BoardProps props;
    std::optional<QString> httpServer;  ///< replaces `MouseActionPlayer::httpServer`
};

}  // namespace melvix::player

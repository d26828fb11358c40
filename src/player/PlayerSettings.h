#pragma once

#include <QString>

namespace melvix::player {

/// Where the player finds its lessons.
struct PlayerSettings {
    QString webRoot;  ///< of the service host, with a closing slash
    /// The first occurrence of the one in a lesson's media root becomes the other. For a deployment whose
    /// configurations name the host by an address that pupils cannot reach.
    QString mediaHost;
    QString mediaHostSubstitute;
};

}  // namespace melvix::player

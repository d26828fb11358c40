#pragma once

#include "platform/core/Result.h"
#include "player/PlayerSettings.h"

namespace melvix::player {

/// Where the parts of one recorded lesson are.
struct LessonConfiguration {
    /// Fails for what is no JSON object, lacks a key, or names anything but the network.
    static Result<LessonConfiguration> parse(const QByteArray& json, const PlayerSettings& settings);

    QString classId;
    QString server;
    QString streamName;
    QString folderUrl;  ///< what the lesson's pictures, animations and videos count from
    QString deckUrl;
    QString lessonUrl;
    QString annotationUrl;  ///< empty when the deck has no annotations
};

}  // namespace melvix::player

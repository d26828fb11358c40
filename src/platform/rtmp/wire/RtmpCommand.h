#pragma once

#include <QVariant>

#include <optional>

#include "platform/rtmp/wire/RtmpMessage.h"

namespace melvix::platform {

/// A remote call or its answer.
struct RtmpCommand {
    static constexpr QLatin1StringView RESULT{"_result"};
    static constexpr QLatin1StringView ERROR{"_error"};
    static constexpr QLatin1StringView STATUS{"onStatus"};

    QString name;
    QVariantList arguments;
    double transaction = 0;  ///< 0: no answer is wanted
    QVariant properties;     ///< null, but in "connect" and its answer

    /// Of either kind of command message. A data message gives a name and arguments only.
    static std::optional<RtmpCommand> parse(const RtmpMessage& message);
    /// An AMF0 command message.
    RtmpMessage toMessage(uint32_t streamId = 0) const;
    /// An AMF0 data message of the name and the arguments.
    RtmpMessage toDataMessage(uint32_t streamId) const;

    /// The first argument, which in a report is its record.
    QVariantMap info() const { return arguments.value(0).toMap(); }
    /// The answer to this call: the result, or a failure when there is none.
    RtmpCommand answer(const std::optional<QVariant>& result) const;
};

}  // namespace melvix::platform

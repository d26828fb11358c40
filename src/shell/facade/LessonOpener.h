#pragma once

#include <QVariantMap>

#include "shell/facade/CloudRequest.h"

namespace melvix::shell {

/// The way from a lesson's tile to the player: asks the lesson-configuration script, and opens whatever it says.
class LessonOpener {
public:
    explicit LessonOpener(const Object* owner) : _request(owner, CloudRequest::Waiting::Masked) {}

    void open(uint32_t classID);
    void cancel() { _request.cancel(); }

    static QString urlOf(uint32_t classID);
    /// Reads "key=value" pairs joined by "&". A value ends at its first "="; a piece without one is a key for the
    /// number 0.
    static QVariantMap parsePairs(const QString& text);
    /// The same, for a text that may stand in double quotes.
    static QVariantMap parseReply(QString text);

private:
    CloudRequest _request;
};

}  // namespace melvix::shell

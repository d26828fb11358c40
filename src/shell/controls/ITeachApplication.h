#pragma once

#include <QString>

#include "platform/display/Stage.h"

namespace melvix::shell {

/// The kinds of message box. The phone's box shows both buttons whatever the kind.
namespace box {
inline constexpr int NOTICE = 0;
inline constexpr int CANCEL_ONLY = 1;
inline constexpr int QUESTION = 2;
inline constexpr int NO_BUTTONS = 3;
}  // namespace box

/// What widgets and the lesson recorder know of the application.
class ITeachApplication {
public:
    virtual ~ITeachApplication() = default;

    /// Shows the message box, in place of any that is showing. The box keeps the callbacks, so `guard` them.
    virtual void msg(const QString& text, int type = box::NOTICE, Action onOk = {}, Action onCancel = {},
                     const QString& okLabel = "确定", const QString& cancelLabel = "取消") = 0;
    virtual void showTip(const QString& title, const QString& text, uint32_t width) = 0;
    virtual void closeTip() = 0;
    virtual Stage* stage() const = 0;
    /// These two go into the lesson files that the recorder writes.
    virtual uint32_t classId() const = 0;
    virtual QString swfPath() const = 0;
};

}  // namespace melvix::shell

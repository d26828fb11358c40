/*
 * Limits the length of texts and makes stamped records, which join the lesson only once they are
 * added.
 */
#include "recorder/Recording.h"

#include "shell/controls/Control.h"

namespace melvix::recorder {

void report(const QString& message) {
    if (shell::Control::APP) shell::Control::APP->msg(message);
}

bool Recording::accepts(const QString& text) {
    // The limit counts UTF-8 bytes, so Chinese text at three bytes a character ends at 10922
    // characters.
    if (text.toUtf8().size() <= LONGEST) return true;
    report("文字过长，无法插入！");
    return false;
}

Ref<MouseAction> Recording::prepare(uint32_t code) const {
    auto record = make<MouseAction>();
    record->action = code;
    stamp(*record);
    return record;
}

MouseAction& Recording::addEarly(uint32_t code) {
    MouseAction& record = add(code);
    // 2500 becomes 1500, but 999 stays, so no stamp turns negative.
    if (record.timeList.front() >= MILLISECONDS) record.timeList.front() -= int32_t(MILLISECONDS);
    return record;
}

}  // namespace melvix::recorder

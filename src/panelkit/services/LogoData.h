#pragma once

#include "platform/core/Numbers.h"

namespace melvix::panelkit {

/// A record of the debug log panel.
struct LogoData {
    static LogoData get(int32_t id, const QString& msg, double time) { return {id, msg, time}; }

    QString toString() const { return QString::number(id) + u'$' + msg + u'$' + numberText(time) + u'_'; }

    int32_t id = 0;
    QString msg;
    double time = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace melvix::panelkit

#include "net/sdk/Secrets.h"

#include <QRegularExpression>

namespace melvix::net {

QString maskSecrets(const QString& json) {
    static const QRegularExpression member(R"re(("(?:p|pass|password|p2pkey|sid|sign)"\s*:\s*))re"
                                           R"re((?:"(?:[^"\\]++|\\.)*+"?|[^,}\]]*))re",
                                           QRegularExpression::CaseInsensitiveOption);
    // An error page may quote the URL that it was asked for.
    static const QRegularExpression query(R"(\bp=[A-Za-z0-9+/=%]+)");
    return QString(json).replace(member, R"(\1"***")").replace(query, "p=***");
}

}  // namespace melvix::net

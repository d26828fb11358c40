#pragma once

#include <QVariantList>

namespace melvix::net {

/// The debug output of the media connection.
class ChannelLog {
public:
    static inline bool printing = true;

    /// One line of each argument's text and a blank. URLs lose their query.
    template <class... Arguments>
    static void print(const Arguments&... args) {
        printAll({QVariant(args)...});
    }

protected:
    /// The line for a command that is being sent, with its secrets masked.
    static void printSent(uint32_t code, QVariantList arguments);

private:
    static void printAll(const QVariantList& args);
};

}  // namespace melvix::net

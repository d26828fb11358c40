#include "SlowNames.h"

#include <dlfcn.h>
#include <netdb.h>

#include <QByteArrayView>

#include <chrono>
#include <thread>

/// Stands before the C library's own for every library of this program, as a name server that is slow to answer would.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** found) {
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto next = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    if (node && QByteArrayView(node).endsWith(melvix::test::SLOW_NAMES)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(melvix::test::SLOW_LOOKUP_MS));
        node = "127.0.0.1";
    }
    return next(node, service, hints, found);
}

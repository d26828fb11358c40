/*
 * Compares the device's addresses with those of the last check on a timer, and sends a change
 * event when the lists differ.
 */
#include "platform/rtmp/NetworkWatcher.h"

#include <QNetworkInterface>

namespace melvix::platform {
namespace {

constexpr int CHECK_MS = 3000;

std::function<QStringList()> addressSource;

QStringList currentAddresses() {
    if (addressSource) return addressSource();
    QStringList addresses;
    for (const QHostAddress& address : QNetworkInterface::allAddresses()) {
        // Link-local addresses do not count as a change of network.
        if (!address.isLinkLocal()) addresses << address.toString();
    }
    // Sorted, so that the same addresses listed in another order compare equal.
    addresses.sort();
    return addresses;
}

}  // namespace

void NetworkWatcher::setAddressSource(std::function<QStringList()> source) {
    addressSource = std::move(source);
}

// The first list is taken here, so the first check reports only what changed since construction.
NetworkWatcher::NetworkWatcher() : _timer(CHECK_MS), _addresses(currentAddresses()) {
    _timer.on(Timer::TIMER, this, &NetworkWatcher::check);
    _timer.start();
}

void NetworkWatcher::check() {
    const QStringList before = std::exchange(_addresses, currentAddresses());
    if (before != _addresses) dispatch(Event::CHANGE);
}

}  // namespace melvix::platform

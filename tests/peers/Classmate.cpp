/*
 * Joins a server as one more client and records the commands it is sent. Calls decoded from the
 * connection are appended to `heard`, which `takeCodes` and `last` read without removing anything.
 */
#include "peers/Classmate.h"

namespace melvix::test {

Classmate::Classmate(const QString& url, uint32_t uid, const QString& name) : uid(uid) {
    // The client and its handler are in place before connecting, so that early calls find them.
    connection->setClient(make<RemoteClient>());
    connection->client()->expose("call", guard([this](const QVariantList& arguments) {
                                     heard.push_back(*net::TO_CLIENT.readFrame(arguments.value(0).toByteArray()));
                                 }));
    connection->connect(url, {QString::number(uid), "0", "0", name, "13"});
}

void Classmate::send(uint32_t code, const QVariantList& arguments) {
    connection->call("call", {}, {*net::TO_SERVER.writeFrame({code, QVariantList{uid} + arguments})});
}

std::vector<uint32_t> Classmate::takeCodes() {
    std::vector<uint32_t> codes;
    // `_taken` only moves forward through `heard`, so clearing that list from a test would make
    // this skip later commands.
    for (; _taken < heard.size(); ++_taken) codes.push_back(heard[_taken].code);
    return codes;
}

QVariantList Classmate::last(uint32_t code) const {
    const auto found =
        std::find_if(heard.rbegin(), heard.rend(), [&](const auto& command) { return command.code == code; });
    return found == heard.rend() ? QVariantList() : found->values;
}

}  // namespace melvix::test

#include "net/loader/ResourceDecoder.h"

#include <set>

#include "platform/movie/ContentLoader.h"

namespace melvix::net {
namespace {

using Done = std::function<void(Result<Resource>)>;

Result<Resource> decodeData(const QByteArray& body, const QString& type) {
    if (type == ResourceTypes::TYPE_STRING) return Resource(QString::fromUtf8(body));
    if (type != ResourceTypes::TYPE_XML) return Resource(body);
    const auto xml = Xml::parse(body);
    if (!xml) return xml.failure();
    return Resource(*xml);
}

void decodeContent(const QByteArray& body, const QString& type, const Done& done) {
    static auto& busy = *new std::set<Ref<ContentLoader>>;
    ContentLoader* loader = busy.insert(make<ContentLoader>()).first->get();
    const auto end = [loader, done](Result<Resource> outcome) {
        busy.erase(refOf(loader));
        done(std::move(outcome));
    };
    loader->on(Event::COMPLETE, loader, [=] { end(takeContent(*loader, type)); });
    loader->on(ErrorEvent::IO_ERROR, loader, [=](const ErrorEvent& error) { end(Failure{error.text}); });
    loader->loadBytes(body);
}

}  // namespace

Resource takeContent(ContentLoader& loader, const QString& type) {
    const auto content = loader.content();
    const auto pixels = loader.bitmapData();
    loader.unload();
    if (type == ResourceTypes::TYPE_SWF) return Resource(content);
    return pixels ? Resource(pixels) : Resource();
}

bool isContentType(const QString& type) {
    return type == ResourceTypes::TYPE_BITMAP || type == ResourceTypes::TYPE_SWF;
}

void decodeResource(const Object* owner, const QByteArray& body, const QString& type, Done done) {
    isContentType(type) ? decodeContent(body, type, owner->guard(std::move(done))) : done(decodeData(body, type));
}

}  // namespace melvix::net

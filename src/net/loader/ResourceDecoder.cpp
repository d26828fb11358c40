/*
 * Turns a body into a resource: text, XML and plain bytes at once, pictures and movies through one
 * content loader that answers by event. The stored callback marks the decode under way, and a new
 * decode replaces it, so only the latest is answered.
 */
#include "net/loader/ResourceDecoder.h"

#include "platform/movie/ContentLoader.h"

namespace melvix::net {
namespace {

Result<Resource> decodeData(const QByteArray& body, const QString& type) {
    if (type == ResourceTypes::TYPE_STRING) return Resource(QString::fromUtf8(body));
    if (type != ResourceTypes::TYPE_XML) return Resource(body);
    const auto xml = Xml::parse(body);
    if (!xml) return xml.failure();
    return Resource(*xml);
}

Resource takeContent(ContentLoader& loader, const QString& type) {
    const auto content = loader.content();
    const auto pixels = loader.bitmapData();
    loader.unload();
    if (type == ResourceTypes::TYPE_SWF) return Resource(content);
    // A null picture wrapped in a Resource would count as filled, since its bool looks only at the
    // kind held. A movie therefore gives an empty one.
    return pixels ? Resource(pixels) : Resource();
}

}  // namespace

bool isContentType(const QString& type) {
    return type == ResourceTypes::TYPE_BITMAP || type == ResourceTypes::TYPE_SWF;
}

ResourceDecoder::ResourceDecoder() : _loader(make<ContentLoader>()) {
    _loader->on(Event::COMPLETE, this, [this] { end(takeContent(*_loader, _type)); });
    _loader->on(ErrorEvent::IO_ERROR, this, [this](const ErrorEvent& error) {
        _loader->unload();
        end(Failure{error.text});
    });
}

ResourceDecoder::~ResourceDecoder() = default;

void ResourceDecoder::decode(const QByteArray& body, const QString& type, Done done, const ShownSize& shown) {
    _loader->unload();
    if (!isContentType(type)) {
        _done = nullptr;
        return done(decodeData(body, type));
    }
    _type = type;
    _done = std::move(done);
    _loader->setShownSize(shown);
    _loader->loadBytes(body);
}

void ResourceDecoder::end(Result<Resource> outcome) {
    // Cleared before the call, so that a new decode started by the callback keeps its own
    // callback.
    if (const Done done = std::exchange(_done, nullptr)) done(std::move(outcome));
}

}  // namespace melvix::net

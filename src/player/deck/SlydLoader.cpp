/*
 * Wraps one deck and turns both of its endings into a single COMPLETE. Each load first listens on
 * the content through `awaitContent` and then passes the call on; `reportEnd` removes those
 * listeners again. After `unload` the content is null, and further loads do nothing.
 */
#include "player/deck/SlydLoader.h"

namespace melvix::player {

SlydLoader::SlydLoader(Container* host) : _content(emplaceChild<SlydContent>(host)) {}

void SlydLoader::load(const QString& url, std::optional<Shower> shower) {
    if (!_content) return;
    awaitContent();
    _content->load(url, std::move(shower));
}

void SlydLoader::loadBytes(const QByteArray& bytes, std::optional<Shower> shower) {
    if (!_content) return;
    awaitContent();
    _content->loadBytes(bytes, std::move(shower));
}

void SlydLoader::beginBytes(std::optional<Shower> shower) {
    if (!_content) return;
    awaitContent();
    _content->beginBytes(std::move(shower));
}

void SlydLoader::unload() {
    const auto content = std::exchange(_content, nullptr);
    if (!content) return;
    // Cut off first, so that nothing `dispose` causes is reported.
    content->off(this);
    content->dispose();
    removeChild(content);
}

double SlydLoader::width() const {
    return _content && _content->width() > 0 ? _content->width() : Sprite::width();
}

double SlydLoader::height() const {
    return _content && _content->height() > 0 ? _content->height() : Sprite::height();
}

void SlydLoader::awaitContent() {
    _content->on(Event::COMPLETE, this, &SlydLoader::reportEnd);
    _content->on(ErrorEvent::IO_ERROR, this, &SlydLoader::reportEnd);
}

void SlydLoader::reportEnd() {
    // The listeners go before the dispatch, so a handler may start the next load without losing
    // the ones it adds.
    _content->off(Event::COMPLETE, this);
    _content->off(ErrorEvent::IO_ERROR, this);
    dispatch(Event::COMPLETE);
}

}  // namespace melvix::player

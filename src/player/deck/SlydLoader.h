#pragma once

#include "player/deck/SlydContent.h"

namespace melvix::player {

/// Holds one slide deck and loads it. Every load ends with `Event::COMPLETE` on the loader, also one that failed:
/// listen on `contentLoaderInfo` to tell the two apart.
class SlydLoader : public Sprite {
public:
    /// `host` may be null, or still under construction.
    explicit SlydLoader(Container* host);

    void load(const QString& url, std::optional<Shower> shower = {});
    void loadBytes(const QByteArray& bytes, std::optional<Shower> shower = {});
    /// Then hand the content its bytes.
    void beginBytes(std::optional<Shower> shower = {});
    /// Disposes the deck; nothing is sent or loaded afterwards.
    void unload();

    /// There from construction until `unload`. It may be added to another container.
    const Ref<SlydContent>& content() const { return _content; }
    const Ref<SlydContent>& contentLoaderInfo() const { return _content; }

    /// The deck's size, whatever the loader's scale; the drawn size while the deck has none.
    double width() const override;
    double height() const override;

private:
    void awaitContent();
    void reportEnd();

    Ref<SlydContent> _content;
};

}  // namespace melvix::player

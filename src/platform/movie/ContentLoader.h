#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/Container.h"
#include "platform/movie/ContentInfo.h"
#include "platform/movie/PictureReader.h"

namespace melvix::platform {

class Fetch;

/// Loads a PNG, JPEG or GIF picture or an SWF movie, told apart by content, and shows it as its only child. Code in
/// a movie never runs, and nothing that a movie names is fetched.
///
/// A load ends with exactly one `Event::COMPLETE` or `ErrorEvent::IO_ERROR` on the loader, never inside the call; a
/// load of a URL also sends `ProgressEvent::PROGRESS`. A load that is replaced or unloaded, or whose loader nobody
/// holds any more, sends nothing.
class ContentLoader : public Container {
public:
    ~ContentLoader() override;

    /// Takes every URL that `Fetch` does, local files too: check one from a file or a peer with `isWebUrl` first.
    void load(const QString& url);
    void loadBytes(const QByteArray& bytes);
    /// Ends a load in progress and lets go of the content. Every load begins with it.
    void unload();

    /// A still picture of a later load is decoded no larger than it is shown; its `Bitmap` still has the picture's
    /// own size in units, and `bitmapData` the pixels as decoded.
    void setShownSize(const ShownSize& shown) {
        _shown = [shown] { return shown; };
    }
    /// The same, measured when the bytes are there, so where the loader then stands counts.
    void setShownSize(std::function<ShownSize()> measure) { _shown = std::move(measure); }

    /// A `Bitmap` for a picture (the first frame of a GIF), a `Movie` for a movie, null until COMPLETE. It may be added
    /// to another container, and outlive the loader.
    const Ref<DisplayObject>& content() const { return _content; }
    /// The pixels when the content is a picture, else null.
    Ref<BitmapData> bitmapData() const;
    /// The content's type and declared size.
    const ContentInfo& info() const { return _info; }

protected:
    /// Makes a GIF move (a `GifAnimation`) instead of showing its first frame.
    void setAnimatesGifs(bool animates) { _animatesGifs = animates; }

private:
    void decode(const QByteArray& bytes);
    void complete(const ContentInfo& info, const Ref<DisplayObject>& content);
    void fail(const QString& reason);

    Ref<Fetch> _fetch;
    Object _load;  ///< owns the callbacks of the load in progress
    Ref<DisplayObject> _content;
    ContentInfo _info;
    std::function<ShownSize()> _shown;
    bool _animatesGifs = false;
};

}  // namespace melvix::platform

#pragma once

#include "platform/display/Sprite.h"
#include "platform/movie/ContentLoader.h"

namespace melvix::shell {

/// One picture of a carousel, over a random colour that shows until it has come.
class ScrollImageItem : public Sprite {
public:
    static constexpr int STRETCH = 0;
    static constexpr int FIT = 1;

    ScrollImageItem(int width, int height, int scaleXY = FIT);

    /// A click opens `targetUrl` in the browser, unless it is empty.
    void load(const QString& url, const QString& targetUrl);
    void removeMe() { removeFromParent(); }
    void unsetup();

private:
    void fitPicture();
    void openTarget();

    QSizeF _size;
    int _scaleXY;
    QString _targetUrl;
    QString _url;
    Ref<ContentLoader> _loader;
};

}  // namespace melvix::shell

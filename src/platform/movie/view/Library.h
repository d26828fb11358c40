#pragma once

#include <QImage>
#include <QSet>

#include "platform/movie/swf/Drawing.h"
#include "platform/movie/swf/MovieFile.h"
#include "platform/movie/view/Budget.h"

namespace melvix::platform::swf {

/// The characters of one movie, decoded on demand. What was decoded lives in one cache for all movies, of at most
/// `limits::MOVIE_CACHE_BYTES`.
class Library {
public:
    explicit Library(Ref<const MovieFile> file) : _file(std::move(file)) {}
    Library(const Library&) = delete;
    ~Library();

    const MovieFile& file() const { return *_file; }
    Budget& budget() { return _budget; }

    /// Null for a character that is not made of figures: a sprite, a button, or a field in a font of the device.
    Ref<const Drawing> drawing(CharacterId id, uint16_t ratio);
    /// Null when the bitmap is missing or damaged. With `halvings`, each side is halved that many times, for a bitmap
    /// shown at less than half its size; each halving is decoded and kept of its own.
    QImage bitmap(CharacterId id, int halvings = 0);
    /// The size of the bitmap whole, without decoding it; empty when it is missing or damaged.
    QSize bitmapSize(CharacterId id);
    /// A view tells which halvings of a bitmap it shows, each as often as it shows it. Once no view shows a halving
    /// that a view stopped showing (it was zoomed, say), that halving is let go; one whose views went stays cached,
    /// since the next frame may place it again.
    void showHalving(CharacterId id, int halvings);
    void stopShowingHalving(CharacterId id, int halvings, bool letGo);
    const Timeline& sprite(CharacterId id);

    int decodeCount() const { return _decodeCount; }
    static qsizetype cachedBytes();

private:
    struct Entry;
    class Cache;

    template <class Decode>
    Entry cached(quint64 key, Decode decode);
    std::optional<Drawing> decodeDrawing(CharacterId id, uint16_t ratio);
    Drawing drawBitmap(CharacterId id);

    Ref<const MovieFile> _file;
    Budget _budget;
    QSet<quint64> _cacheKeys;
    std::unordered_map<quint64, int> _shownHalvings;  ///< by the key of the pixels, how many views show them
    std::unordered_map<CharacterId, Timeline> _sprites;
    std::unordered_map<CharacterId, QSize> _bitmapSizes;
    int _decodeCount = 0;
};

}  // namespace melvix::platform::swf

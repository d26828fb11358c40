/*
 * Decodes characters when they are first asked for and keeps the results. Drawings and pixels go
 * through `cached` into one cache shared by all libraries, while timelines and bitmap sizes stay
 * in maps of the library itself. Cached entries may be evicted at any time and are then decoded
 * again, so callers get copies that share the data. Decoding pixels spends the movie's effort
 * budget, which `drawBitmap` consults before it makes a figure.
 */
#include "platform/movie/view/Library.h"

#include <QCache>

#include "platform/display/paint/SurfaceCache.h"
#include "platform/movie/swf/Bitmaps.h"
#include "platform/movie/swf/EditText.h"
#include "platform/movie/swf/Shapes.h"
#include "platform/movie/swf/StaticText.h"

namespace melvix::platform::swf {
namespace {

constexpr quint64 PIXELS_KEY = quint64(1) << 32;
constexpr double DECODING_EFFORT = 32;

// Bit 32 keeps pixels apart from drawings, as a bitmap character can have both. Bitmap 5 halved
// twice has the key 0x100020005, while a drawing of character 5 at ratio 2 has 0x20005.
quint64 pixelsKey(CharacterId id, int halvings) {
    return PIXELS_KEY | quint64(halvings) << 16 | id;
}

}  // namespace

struct Library::Entry {
    Ref<const Drawing> drawing;
    QImage pixels;

    // The cost in the cache. The fixed part makes even an empty entry count, so failures cannot
    // pile up without limit.
    qsizetype bytes() const {
        constexpr qsizetype OVERHEAD = 256;
        const qint64 points = drawing ? drawing->weight() : 0;
        return OVERHEAD + pixels.sizeInBytes() + points * qsizetype(sizeof(QPainterPath::Element));
    }
};

class Library::Cache : public QCache<std::pair<const Library*, quint64>, Entry> {
public:
    /// Never destroyed, because movies may outlive every static object.
    static Cache& instance() {
        static auto* const cache = new Cache;
        return *cache;
    }

private:
    Cache() : QCache(limits::MOVIE_CACHE_BYTES) {}
};

Library::~Library() {
    // The keys hold this library's address, so entries left behind could be found by a later
    // library at the same address. Removing a key that was evicted already does nothing.
    for (const quint64 key : _cacheKeys) Cache::instance().remove({this, key});
}

qsizetype Library::cachedBytes() {
    return Cache::instance().totalCost();
}

template <class Decode>
Library::Entry Library::cached(quint64 key, Decode decode) {
    // Returned by value, because a later insertion may evict the entry that the pointer leads to.
    if (const Entry* known = Cache::instance().object({this, key})) return *known;
    const Entry entry = decode();
    ++_decodeCount;
    _cacheKeys.insert(key);
    // QCache deletes an object at once if it costs more than the whole cache may hold, so the
    // caller gets `entry` and not what was inserted. Empty entries are stored too, which spares
    // repeated attempts at a damaged character.
    Cache::instance().insert({this, key}, new Entry(entry), entry.bytes());
    return entry;
}

Ref<const Drawing> Library::drawing(CharacterId id, uint16_t ratio) {
    const Tag tag = _file->definition(id);
    // Other kinds ignore the ratio, so one entry serves them at every ratio.
    if (tag.kind() != CharacterKind::Morph) ratio = 0;
    const auto decode = [&] {
        auto decoded = decodeDrawing(id, ratio);
        if (!decoded) return Entry();
        if (tag.kind() != CharacterKind::Bitmap) decoded->addBytesRead(tag.body.size());
        return Entry{std::make_shared<Drawing>(std::move(*decoded))};
    };
    return cached(quint64(ratio) << 16 | id, decode).drawing;
}

QImage Library::bitmap(CharacterId id, int halvings) {
    const auto decode = [&] {
        const QImage pixels = readBitmap(_file->definition(id), _file->jpegTables(), halvings);
        // Counted whole, because some kinds are decoded whole before they are halved.
        const QSize whole = pixels.isNull() ? pixels.size() : bitmapSize(id);
        _budget.spendEffort(double(whole.width()) * whole.height() * DECODING_EFFORT);
        return Entry{.pixels = pixels};
    };
    return cached(pixelsKey(id, halvings), decode).pixels;
}

void Library::showHalving(CharacterId id, int halvings) {
    ++_shownHalvings[pixelsKey(id, halvings)];
}

void Library::stopShowingHalving(CharacterId id, int halvings, bool letGo) {
    const quint64 key = pixelsKey(id, halvings);
    const auto shown = _shownHalvings.find(key);
    // Of two views that show a halving, the first to stop only lowers the count from 2 to 1.
    // `letGo` matters just for the last one.
    if (shown == _shownHalvings.end() || --shown->second > 0) return;
    _shownHalvings.erase(shown);
    if (!letGo) return;
    // Before the removal, which deletes the entry that `known` points to.
    if (const Entry* known = Cache::instance().object({this, key})) SurfaceCache::dropReductionsOf(known->pixels);
    Cache::instance().remove({this, key});
    _cacheKeys.remove(key);
}

QSize Library::bitmapSize(CharacterId id) {
    const auto [entry, isNew] = _bitmapSizes.try_emplace(id);
    if (isNew) entry->second = sizeOfBitmap(_file->definition(id), _file->jpegTables());
    return entry->second;
}

const Timeline& Library::sprite(CharacterId id) {
    const auto [entry, isNew] = _sprites.try_emplace(id);
    if (isNew) entry->second = Timeline::ofSprite(_file->definition(id));
    // The reference outlasts later insertions, since an unordered_map does not move its elements.
    return entry->second;
}

std::optional<Drawing> Library::decodeDrawing(CharacterId id, uint16_t ratio) {
    const Tag tag = _file->definition(id);
    switch (tag.kind()) {
        case CharacterKind::Shape: return readShape(tag);
        case CharacterKind::Morph: return readMorph(tag, ratio / double(UINT16_MAX));
        case CharacterKind::StaticText: return readStaticText(tag, *_file);
        case CharacterKind::EditText: return EditText::read(tag, *_file).drawEmbedded(*_file);
        case CharacterKind::Bitmap: return drawBitmap(id);
        default: return std::nullopt;
    }
}

Drawing Library::drawBitmap(CharacterId id) {
    // An empty drawing, not a missing one. Pixels are not decoded here: the fill only names the
    // bitmap.
    if (!_budget.hasEffortLeft()) return {};
    QPainterPath area;
    area.addRect(QRect(QPoint(), bitmapSize(id)));
    Drawing drawing;
    drawing.add(Figure::of(FillStyle{.kind = FillStyle::Kind::Bitmap, .bitmap = id}, area));
    return drawing;
}

}  // namespace melvix::platform::swf

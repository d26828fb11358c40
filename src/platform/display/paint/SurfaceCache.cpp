/*
 * Keeps painted surfaces and scaled-down images in one process-wide QCache, with their size in
 * bytes as cost. Every access goes through lookUp, insert or remove, which take the mutex.
 * Anything kept may be evicted by a later insert, so callers must cope with a miss.
 */
#include "platform/display/paint/SurfaceCache.h"

#include <QCache>

#include <mutex>

#include "platform/core/Limits.h"

namespace melvix::platform {
namespace {

/// Snapping to pixels gives one image up to four sizes as it moves.
constexpr qsizetype MOST_REDUCTIONS = 6;
// Differs from every Use value, so reductions and surfaces cannot collide in the shared map.
constexpr int REDUCTIONS = -1;

struct Entry {
    Ref<Surface> surface;
    QList<QImage> reductions;
};

using Slot = std::pair<int, uint64_t>;

struct Store {
    std::mutex mutex;  ///< a worker may let go of a bitmap
    QCache<Slot, Entry> entries{limits::SURFACE_CACHE_BYTES};
};

Store& store() {
    // Deliberately not destroyed, so calls during the process's exit still find it.
    static auto& instance = *new Store;
    return instance;
}

Slot slotOf(SurfaceCache::Key key) {
    return {int(key.first), key.second};
}

Slot slotOf(const QImage& image) {
    return {REDUCTIONS, image.cacheKey()};
}

// Returns a copy because another thread may evict the entry once the lock is released; the pixels
// themselves are shared.
Entry lookUp(Slot slot) {
    const std::scoped_lock lock(store().mutex);
    const Entry* entry = store().entries.object(slot);
    return entry ? *entry : Entry();
}

void insert(Slot slot, Entry entry) {
    qsizetype bytes = entry.surface ? entry.surface->image.sizeInBytes() : 0;
    for (const QImage& image : std::as_const(entry.reductions)) bytes += image.sizeInBytes();
    const std::scoped_lock lock(store().mutex);
    // QCache owns the entry, and deletes it at once if it alone exceeds the budget.
    store().entries.insert(slot, new Entry(std::move(entry)), bytes);
}

void remove(Slot slot) {
    const std::scoped_lock lock(store().mutex);
    store().entries.remove(slot);
}

}  // namespace

Ref<Surface> SurfaceCache::find(Key key) {
    return lookUp(slotOf(key)).surface;
}

void SurfaceCache::keep(Key key, const Ref<Surface>& surface) {
    insert(slotOf(key), {surface});
}

void SurfaceCache::drop(Key key) {
    remove(slotOf(key));
}

QImage SurfaceCache::reduction(const QImage& image, QSize size) {
    Entry entry = lookUp(slotOf(image));
    for (const QImage& known : std::as_const(entry.reductions)) {
        if (known.size() == size) return known;
    }
    // Scaling runs outside the lock, so other threads need not wait for it.
    const QImage reduced = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (entry.reductions.size() == MOST_REDUCTIONS) entry.reductions.removeFirst();
    entry.reductions.append(reduced);
    insert(slotOf(image), std::move(entry));
    return reduced;
}

void SurfaceCache::dropReductionsOf(const QImage& image) {
    if (!image.isNull()) remove(slotOf(image));
}

}  // namespace melvix::platform

/*
 * Follows the tags of a timeline and keeps a map from depth to what is placed there. Seeking
 * forward resumes at the byte where the last seek stopped and applies each tag up to the end of
 * the wanted frame; seeking back starts over. A button's records go into the same map once,
 * without any timeline to play.
 */
#include "platform/movie/swf/DisplayList.h"

namespace melvix::platform::swf {
namespace {

enum PlaceFlag : uint16_t {
    MOVES = 0x0001,
    HAS_CHARACTER = 0x0002,
    HAS_MATRIX = 0x0004,
    HAS_COLORS = 0x0008,
    HAS_RATIO = 0x0010,
    HAS_NAME = 0x0020,
    HAS_CLIP_DEPTH = 0x0040,
    HAS_FILTERS = 0x0100,
    HAS_BLEND_MODE = 0x0200,
    HAS_CACHE_HINT = 0x0400,
    HAS_CLASS_NAME = 0x0800,
    HAS_VISIBILITY = 0x2000,
};

enum ButtonFlag : uint8_t { SHOWS_AT_REST = 0x01, BUTTON_HAS_FILTERS = 0x10, BUTTON_HAS_BLEND_MODE = 0x20 };

// The fields have no lengths, so each one present must be read in this order, even a name, blend
// mode or cache hint that nothing uses. What a flag leaves out keeps the value that `placement`
// came with.
void readChanges(BitReader& in, uint16_t flags, Placement& placement) {
    if (flags & HAS_MATRIX) placement.matrix = in.matrix();
    if (flags & HAS_COLORS) placement.readColors(in, true);
    if (flags & HAS_RATIO) placement.ratio = in.u16();
    if (flags & HAS_NAME) in.string();
    if (flags & HAS_CLIP_DEPTH) placement.clipDepth = in.u16();
    if (flags & HAS_FILTERS) placement.readFilters(in);
    if (flags & HAS_BLEND_MODE) in.u8();
    if (flags & HAS_CACHE_HINT) in.u8();
    // The byte may be missing in spite of its flag; the visibility then stays as it was.
    if ((flags & HAS_VISIBILITY) && in.has(1)) placement.visible = in.u8() != 0;
}

}  // namespace

DisplayList::DisplayList(const Timeline& timeline) : _timeline(timeline) {}

DisplayList DisplayList::ofButton(const Tag& button) {
    constexpr int RECORDS_PER_DEPTH = 256;
    const bool extended = button.code == TagCode::DefineButton2;
    BitReader in(button.body);
    in.skip(sizeof(CharacterId));
    if (extended) in.skip(3);  // menu behaviour, and where the scripts begin

    DisplayList list({});
    for (int record = 0; record < RECORDS_PER_DEPTH; ++record) {
        const uint8_t flags = in.u8();
        if (flags == 0) break;
        // The braces evaluate from left to right, so the position is taken behind the character.
        // It differs for each record, while the start of the body would be the same for all of
        // them.
        Placement placement{in.u16(), button.body.data() + in.position()};
        const int depth = in.u16();
        placement.matrix = in.matrix();
        if (extended) placement.readColors(in, true);
        if (extended && (flags & BUTTON_HAS_FILTERS)) placement.readFilters(in);
        if (extended && (flags & BUTTON_HAS_BLEND_MODE)) in.u8();
        // Records may share a depth.
        if (in.ok() && (flags & SHOWS_AT_REST)) list._placements[depth * RECORDS_PER_DEPTH + record] = placement;
    }
    return list;
}

qint64 DisplayList::weight() const {
    constexpr qint64 TAG_WEIGHT = 2;
    return _timeline.tagCount * TAG_WEIGHT;
}

void DisplayList::seek(int frame) {
    frame = std::clamp(frame, 1, frameCount());
    // Placements cannot be undone, so going back replays from the first tag.
    if (frame < _frame) *this = DisplayList(_timeline);

    BitReader in(_timeline.tags);
    in.skip(_position);
    while (_frame < frame) {
        const auto tag = Tag::read(in);
        // The end of the tags also ends a frame. Otherwise a timeline with fewer frames than it
        // declares would never reach the wanted one.
        if (!tag || tag->code == TagCode::ShowFrame) {
            ++_frame;
        } else {
            apply(*tag);
        }
    }
    _position = in.position();
}

void DisplayList::apply(const Tag& tag) {
    switch (tag.code) {
        case TagCode::PlaceObject: return place(tag);
        case TagCode::PlaceObject2:
        case TagCode::PlaceObject3: return placeOrChange(tag);
        case TagCode::RemoveObject:
        case TagCode::RemoveObject2: {
            BitReader in(tag.body);
            // The older tag names the character before the depth, but the depth alone decides what
            // goes.
            if (tag.code == TagCode::RemoveObject) in.skip(sizeof(CharacterId));
            _placements.erase(in.u16());
            return;
        }
        default: return;
    }
}

void DisplayList::place(const Tag& tag) {
    BitReader in(tag.body);
    Placement placement{in.u16(), tag.body.data()};
    const int depth = in.u16();
    placement.matrix = in.matrix();
    // The colours come last and may be left out.
    if (in.has(1)) placement.readColors(in, false);
    // A tag cut short leaves what stood at the depth untouched.
    if (in.ok()) _placements[depth] = std::move(placement);
}

void DisplayList::placeOrChange(const Tag& tag) {
    BitReader in(tag.body);
    const uint16_t flags = tag.code == TagCode::PlaceObject3 ? in.u16() : in.u8();
    const int depth = in.u16();
    if (flags & HAS_CLASS_NAME) in.string();

    const auto present = _placements.find(depth);
    const bool occupied = present != _placements.end();
    if (!occupied && !(flags & HAS_CHARACTER)) return;
    // An occupied depth is changed when the tag says so or names no character. A character without
    // `MOVES` replaces what stands there and inherits nothing from it.
    const bool changes = occupied && ((flags & MOVES) || !(flags & HAS_CHARACTER));

    Placement placement = changes ? present->second : Placement();
    if (flags & HAS_CHARACTER) {
        const CharacterId character = in.u16();
        // The origin stays while the same character is only changed, and moves to this tag when
        // another one takes its place.
        if (!changes || character != placement.character) placement.origin = tag.body.data();
        placement.character = character;
    }
    readChanges(in, flags, placement);
    _placements[depth] = std::move(placement);
}

}  // namespace melvix::platform::swf

#include "platform/movie/GifReader.h"

#include <cstring>
#include <memory>

#include "platform/core/ByteReader.h"
#include "platform/core/Limits.h"
#include "platform/movie/PictureReader.h"

namespace melvix::platform {
namespace {

constexpr uint8_t EXTENSION = 0x21, IMAGE = 0x2C;
constexpr uint8_t GRAPHIC_CONTROL = 0xF9, APPLICATION = 0xFF;
constexpr int DESCRIPTOR_BYTES = 9, GRAPHIC_CONTROL_BYTES = 4;
constexpr uint8_t HAS_TABLE = 0x80, INTERLACED = 0x40, TABLE_SIZE_BITS = 0x07;
constexpr uint8_t HAS_TRANSPARENCY = 0x01;
constexpr int DISPOSAL_SHIFT = 2, DISPOSAL_BITS = 0x07;
constexpr int TO_BACKGROUND = 2, TO_PREVIOUS = 3;
constexpr int MILLISECONDS_PER_UNIT = 10;
constexpr int MAX_CODE_BITS = 12, MAX_CODES = 1 << MAX_CODE_BITS, MAX_LITERAL_BITS = 8;
constexpr QRgb UNLISTED = 0xFF000000;  ///< an index past the colour table: black
/// What the canvas shows where no frame has drawn, and where a frame is cleared away: the GIF's background colour
/// is not shown, as browsers show none.
constexpr QRgb TRANSPARENT = 0;
/// A delay of a hundredth of a second or none shows a tenth of a second, as browsers do.
constexpr int SHORTEST_UNITS = 2, SHORT_DELAY = 100;

uint16_t readWord(ByteReader& in) {
    return in.readLittleEndian<uint16_t>();
}

int tableEntries(uint8_t flags) {
    return 2 << (flags & TABLE_SIZE_BITS);
}

void readTable(ByteReader& in, uint8_t flags, std::array<QRgb, 256>& table) {
    table.fill(UNLISTED);
    const int entries = tableEntries(flags);
    for (int index = 0; index < entries; ++index) {
        const uint8_t red = in.readUint8(), green = in.readUint8();
        table[size_t(index)] = qRgb(red, green, in.readUint8());
    }
}

/// Passes over sub-blocks up to and with their terminator.
void skipBlocks(ByteReader& in) {
    while (in.ok()) {
        const uint8_t length = in.readUint8();
        if (length == 0) return;
        in.skip(length);
    }
}

/// The codes of a frame's pixels, read from its sub-blocks, least significant bit first. None once the blocks end.
class CodeReader {
public:
    explicit CodeReader(ByteReader& in) : _in(in) {}

    int read(int width) {
        while (_bits < width) {
            if (_block.empty() && !nextBlock()) return -1;
            _buffer |= uint32_t(uint8_t(_block.front())) << _bits;
            _block = _block.sliced(1);
            _bits += MAX_LITERAL_BITS;
        }
        const int code = int(_buffer & ((1U << width) - 1));
        _buffer >>= width;
        _bits -= width;
        return code;
    }

private:
    bool nextBlock() {
        if (_ended) return false;
        const uint8_t length = _in.readUint8();
        _block = _in.readView(length);
        _ended = length == 0 || !_in.ok();
        return !_ended;
    }

    ByteReader& _in;
    QByteArrayView _block;
    uint32_t _buffer = 0;
    int _bits = 0;
    bool _ended = false;
};

/// Unpacks the codes into colour indices, in the file's order, until `count` have come, the end code comes or the
/// blocks end; returns how many came. A code's string is copied from where it came out before, so a long run costs
/// about what copying it does.
qsizetype unpack(CodeReader& codes, int literalBits, uint8_t* indices, qsizetype count) {
    std::array<uint32_t, MAX_CODES> at{};      // where the string of a code came out
    std::array<uint16_t, MAX_CODES> length{};  // and how long it is
    const int clear = 1 << literalBits, end = clear + 1;
    int next = clear + 2, width = literalBits + 1, previous = -1;
    qsizetype done = 0, previousAt = 0, previousLength = 0;
    while (done < count) {
        const int code = codes.read(width);
        if (code < 0 || code == end) break;
        if (code == clear) {
            next = clear + 2;
            width = literalBits + 1;
            previous = -1;
            continue;
        }
        if (code > next || (previous < 0 && code > clear)) break;
        qsizetype stringLength = 1;
        if (code < clear) {
            indices[done] = uint8_t(code);
        } else {
            // A code not yet in the table is the string before it and that string's first index, which lies where
            // the string before it ends: copied forwards, the one comes out of the other.
            const qsizetype from = code == next ? previousAt : qsizetype(at[size_t(code)]);
            stringLength = code == next ? previousLength + 1 : length[size_t(code)];
            stringLength = std::min(stringLength, count - done);
            uint8_t* to = indices + done;
            if (done - from >= stringLength) {
                std::memcpy(to, indices + from, size_t(stringLength));
            } else {
                for (qsizetype index = 0; index < stringLength; ++index) to[index] = indices[from + index];
            }
        }
        if (previous >= 0 && next < MAX_CODES) {
            at[size_t(next)] = uint32_t(previousAt);
            length[size_t(next)] = uint16_t(previousLength + 1);
            if (++next == 1 << width && width < MAX_CODE_BITS) ++width;
        }
        previous = code;
        previousAt = done;
        previousLength = stringLength;
        done += stringLength;
    }
    return done;
}

/// The rows of a frame in the order in which the file gives them.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(size_t(height));
    if (!interlaced) {
        for (int row = 0; row < height; ++row) rows.push_back(row);
        return rows;
    }
    static constexpr int FIRST[] = {0, 4, 2, 1}, STEP[] = {8, 8, 4, 2};
    for (size_t pass = 0; pass < std::size(FIRST); ++pass) {
        for (int row = FIRST[pass]; row < height; row += STEP[pass]) rows.push_back(row);
    }
    return rows;
}

}  // namespace

GifReader::GifReader(QByteArray bytes) : _bytes(std::move(bytes)) {
    _global.fill(UNLISTED);
    ByteReader in(_bytes);
    const QByteArray signature = in.readBytes(6);
    const int width = readWord(in), height = readWord(in);
    const uint8_t flags = in.readUint8();
    in.skip(2);  // the background colour, which browsers do not show, and the aspect ratio
    if (flags & HAS_TABLE) readTable(in, flags, _global);
    _firstFrameAt = in.position();
    if (!in.ok() || (signature != "GIF87a" && signature != "GIF89a")) {
        _refusal = "the picture is damaged";
        return;
    }
    readRepeatCount();
    const auto first = findFrame(_firstFrameAt);
    if (!first) {
        _refusal = "the picture is damaged";
        return;
    }
    // A screen of no size shows at the size of its first frame.
    _size = QSize(width > 0 ? width : first->area.width(), height > 0 ? height : first->area.height());
    if (!limits::fitsPicture(_size.width(), _size.height())) {
        _refusal = QString("a picture of %1 x %2 cannot be shown").arg(_size.width()).arg(_size.height());
        return;
    }
    setComing(first);
}

void GifReader::readRepeatCount() {
    static constexpr QByteArrayView LOOPING = "NETSCAPE2.0";
    constexpr uint8_t LOOP_BLOCK = 1;
    ByteReader in(_bytes);
    in.setPosition(_firstFrameAt);
    while (in.ok()) {
        const uint8_t kind = in.readUint8();
        if (kind == IMAGE) {
            in.skip(DESCRIPTOR_BYTES - 1);
            const uint8_t flags = in.readUint8();
            if (flags & HAS_TABLE) in.skip(qint64(tableEntries(flags)) * 3);
            in.skip(1);  // the code size
        } else if (kind == EXTENSION) {
            if (in.readUint8() == APPLICATION && in.readUint8() == LOOPING.size() &&
                in.readView(LOOPING.size()) == LOOPING) {
                const uint8_t length = in.readUint8();
                const uint8_t block = length > 0 ? in.readUint8() : 0;
                if (length >= 3 && block == LOOP_BLOCK) {
                    const int loops = readWord(in);
                    _repeatCount = loops == 0 ? -1 : loops;
                    return;
                }
                in.skip(length - 1);
            }
        } else {
            return;
        }
        skipBlocks(in);
    }
}

std::optional<GifReader::FrameInfo> GifReader::findFrame(qsizetype from) const {
    ByteReader in(_bytes);
    in.setPosition(from);
    // A graphic control block tells of the one image after it: a frame without one has no transparent colour and no
    // delay of its own, and shows as long as a frame whose delay is none.
    FrameInfo frame{.delay = SHORT_DELAY};
    while (in.ok()) {
        const uint8_t kind = in.readUint8();
        if (kind == IMAGE) {
            frame.at = in.position() - 1;
            if (!in.has(DESCRIPTOR_BYTES)) return std::nullopt;
            const int left = readWord(in), top = readWord(in);
            const int width = readWord(in), height = readWord(in);
            frame.area = QRect(left, top, width, height);
            const uint8_t flags = in.readUint8();
            if (flags & HAS_TABLE) in.skip(qint64(tableEntries(flags)) * 3);
            in.skip(1);  // the code size
            skipBlocks(in);
            frame.end = in.ok() ? in.position() : in.length();
            return frame;
        }
        if (kind != EXTENSION) return std::nullopt;
        if (in.readUint8() == GRAPHIC_CONTROL) {
            const uint8_t length = in.readUint8();
            if (length >= GRAPHIC_CONTROL_BYTES) {
                const uint8_t flags = in.readUint8();
                const int units = readWord(in);
                frame.delay = units < SHORTEST_UNITS ? SHORT_DELAY : units * MILLISECONDS_PER_UNIT;
                const uint8_t transparent = in.readUint8();
                frame.transparent = flags & HAS_TRANSPARENCY ? transparent : -1;
                const int disposal = flags >> DISPOSAL_SHIFT & DISPOSAL_BITS;
                frame.disposal = disposal == TO_BACKGROUND ? Disposal::Background
                                 : disposal == TO_PREVIOUS ? Disposal::Previous
                                                           : Disposal::Keep;
                in.skip(length - GRAPHIC_CONTROL_BYTES);
            } else {
                in.skip(length);
            }
        }
        skipBlocks(in);
    }
    return std::nullopt;
}

void GifReader::setComing(std::optional<FrameInfo> frame) {
    _coming = std::move(frame);
    _following = _coming ? findFrame(_coming->end) : std::nullopt;
}

void GifReader::rewind() {
    _read.reset();
    _passedOver.clear();
    _drawn = {};
    setComing(_refusal.isEmpty() ? findFrame(_firstFrameAt) : std::nullopt);
}

bool GifReader::leavesNothingOf(const FrameInfo& frame) const {
    if (!_following) return false;
    // Put back as it was, or cleared whatever the frame drew
    if (frame.disposal != Disposal::Keep) return true;
    const FrameInfo& next = *_following;
    const QRect screen(QPoint(), _size);
    return next.transparent < 0 && next.disposal != Disposal::Previous &&
           (next.area & screen).contains(frame.area & screen);
}

bool GifReader::readFrame(bool shown) {
    if (!_coming) return false;
    if (_read) {
        dispose();
    } else {
        _canvas.reset(_size, TRANSPARENT);
    }
    const bool pixels = shown || !leavesNothingOf(*_coming);
    _read = std::exchange(_coming, std::nullopt);
    if (!pixels && _read->disposal == Disposal::Keep) _passedOver.push_back(*_read);
    decode(*_read, pixels);
    setComing(std::exchange(_following, std::nullopt));
    PictureReader::tell(PictureReader::Step::Read, _size);
    return true;
}

void GifReader::dispose() {
    if (_read->disposal == Disposal::Background) _passedOver.clear();  // the frame's area covers theirs
    if (_drawn.isEmpty()) return;
    if (_read->disposal == Disposal::Previous) {
        _canvas.restore();
    } else if (_read->disposal == Disposal::Background) {
        _canvas.fill(_drawn, TRANSPARENT);
    }
}

void GifReader::decode(const FrameInfo& frame, bool pixels) {
    ByteReader in(_bytes);
    in.setPosition(frame.at + 1);
    const int left = readWord(in), top = readWord(in);
    const int width = readWord(in), height = readWord(in);
    const uint8_t flags = in.readUint8();
    Palette local;
    if (flags & HAS_TABLE) readTable(in, flags, local);
    const Palette& colors = flags & HAS_TABLE ? local : _global;
    const int literalBits = in.readUint8();

    const QRect area(left, top, width, height);
    _drawn = area & _canvas.rect();
    if (!pixels) return;

    // Rows below the canvas come last unless the frame is interlaced; those are not unpacked. At most a canvas's
    // worth of indices is unpacked, however large the frame says it is.
    const bool interlaced = flags & INTERLACED;
    const int rows = _drawn.isEmpty() ? 0 : interlaced ? height : std::min(height, _size.height() - top);
    const qsizetype count = std::min(qsizetype(width) * rows, qsizetype(limits::MAX_PICTURE_PIXELS));
    const bool unpackable = in.ok() && literalBits >= 1 && literalBits <= MAX_LITERAL_BITS && count > 0;
    const std::unique_ptr<uint8_t[]> indices(new uint8_t[size_t(unpackable ? count : 0)]);
    CodeReader codes(in);
    const qsizetype unpacked = unpackable ? unpack(codes, literalBits, indices.get(), count) : 0;
    if (unpacked < count) {
        // Cut short or damaged, it leaves some of what lies under it: the frames passed over because it would cover
        // them are drawn after all.
        const QRect drawn = _drawn;
        for (const FrameInfo& under : std::exchange(_passedOver, {})) decode(under, true);
        _drawn = drawn;
    }
    _passedOver.clear();
    // Only what the pixels reached is kept, painted and made again, however large the frame says it is.
    const std::vector<int> order = rowOrder(height, interlaced);
    const auto visibleOf = [&](qsizetype row) {
        return int(std::min<qsizetype>(_drawn.width(), unpacked - row * width));
    };
    QRect reached;
    for (qsizetype row = 0; row * width < unpacked; ++row) {
        const int y = top + order[size_t(row)];
        if (y < _size.height()) reached |= QRect(left, y, visibleOf(row), 1);
    }
    if (frame.disposal == Disposal::Previous) _canvas.save(reached);
    if (reached.isEmpty()) return;
    _canvas.usePalette(colors);
    for (qsizetype row = 0; row * width < unpacked; ++row) {
        const int y = top + order[size_t(row)];
        if (y < _size.height())
            _canvas.paintRow(left, y, indices.get() + row * width, visibleOf(row), frame.transparent);
    }
    _canvas.touch(reached);
    if (frame.transparent < 0 && unpacked == qsizetype(width) * rows && _drawn == _canvas.rect()) _canvas.covered();
}

QImage GifReader::image(QSize most) {
    QImage frame = _canvas.image(most);
    PictureReader::tell(PictureReader::Step::MadePaintable, frame.size());
    return frame;
}

}  // namespace melvix::platform

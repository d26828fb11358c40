#include "platform/movie/PictureReader.h"

#include <QLoggingCategory>

#include <mutex>

#include "platform/core/Limits.h"
#include "platform/movie/ContentInfo.h"

namespace melvix::platform {
namespace {

/// The decoders would complain about damaged pictures on standard error; the caller gets a failure instead.
void silenceDecoders() {
    static std::once_flag once;
    std::call_once(once, [] { QLoggingCategory::setFilterRules("qt.gui.imageio*=false"); });
}

std::function<void(PictureReader::Step, QSize)>& watcher() {
    static std::function<void(PictureReader::Step, QSize)> watching;
    return watching;
}

bool fits(QSize size) {
    return limits::fitsPicture(size.width(), size.height());
}

}  // namespace

QSize ShownSize::of(QSize size) const {
    if (size.isEmpty() || isEmpty()) return size;
    double factor = 1;
    if (!box.isEmpty()) {
        const double across = box.width() / size.width(), down = box.height() / size.height();
        factor = covers ? std::max(across, down) : std::min(across, down);
    }
    if (most > 0) factor = std::min(factor, most);
    // Shrinking costs a pass over the pixels, so a picture shown not much smaller than it is stays whole.
    constexpr double WORTH_SHRINKING = 0.7;  // of a side, which is half the pixels
    if (!(factor < WORTH_SHRINKING)) return size;
    const auto side = [factor](int length) { return std::clamp(int(std::ceil(length * factor)), 1, length); };
    return {side(size.width()), side(size.height())};
}

QString ShownSize::key() const {
    if (isEmpty()) return {};
    return QString("%1x%2%3@%4")
        .arg(std::ceil(box.width()))
        .arg(std::ceil(box.height()))
        .arg(covers ? "c" : "")
        .arg(most);
}

PictureReader::PictureReader(const QByteArray& bytes, const ShownSize& shown) {
    const auto info = ContentInfo::of(bytes);
    if (!info || !info->isPicture()) {
        _refusal = info ? "the content is not a picture" : info.error();
        return;
    }
    silenceDecoders();
    _buffer.setData(bytes);
    _buffer.open(QIODevice::ReadOnly);
    _reader.setAutoDetectImageFormat(false);
    _reader.setFormat(info->mimeType().section('/', 1).toLatin1());
    _reader.setDevice(&_buffer);

    // The decoder is asked too: the first frame of a GIF may be larger than its header says.
    if (!fits(info->size) || !fits(_reader.size().expandedTo({1, 1}))) {
        _refusal = QString("a picture of %1 x %2 cannot be shown").arg(info->size.width()).arg(info->size.height());
        return;
    }
    if (const QSize size = _reader.size(); shown.of(size) != size) _reader.setScaledSize(shown.of(size));
}

Result<QImage> PictureReader::read() {
    auto frame = readShared();
    if (frame) makePaintable(*frame);
    return frame;
}

Result<QImage> PictureReader::readShared() {
    if (!_refusal.isEmpty()) return Failure{_refusal};
    QImage image = _reader.read();
    if (image.isNull()) return Failure{"the picture is damaged"};
    tell(Step::Read, image.size());
    return image;
}

void PictureReader::makePaintable(QImage& frame) {
    frame.convertTo(frame.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    tell(Step::MadePaintable, frame.size());
}

void PictureReader::tell(Step step, QSize size) {
    if (watcher()) watcher()(step, size);
}

void PictureReader::watch(std::function<void(Step, QSize)> watching) {
    watcher() = std::move(watching);
}

}  // namespace melvix::platform

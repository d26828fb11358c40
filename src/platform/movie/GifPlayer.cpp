#include "platform/movie/GifPlayer.h"

#include "platform/core/Timer.h"
#include "platform/movie/PictureReader.h"

namespace melvix::platform {
namespace {

class AnimatedGif : public Bitmap {
public:
    explicit AnimatedGif(const QByteArray& bytes) : Bitmap(make<BitmapData>(0, 0)), _bytes(bytes) {
        beginRun();
        _repeatsLeft = _reader->repeatCount();
        _timer.on(Timer::TIMER, this, &AnimatedGif::advance);
        on(Event::ADDED_TO_STAGE, this, &AnimatedGif::resume);
        on(Event::REMOVED_FROM_STAGE, this, [this] { _timer.stop(); });
    }

private:
    void resume() {
        if (_reader) _timer.start();
    }

    void beginRun() {
        _reader.emplace(_bytes);
        _framesShown = 0;
        showNext();
    }

    bool showNext() {
        const auto frame = _reader->read();
        if (!frame) return false;
        ++_framesShown;
        bitmapData()->setImage(*frame);
        if (_timer.delay() != _reader->delay()) _timer.setDelay(_reader->delay());
        return true;
    }

    void advance() {
        if (_reader->hasMore() && showNext()) return;
        if (_repeatsLeft == 0 || _framesShown <= 1) {
            _timer.stop();
            _reader.reset();
            return;
        }
        if (_repeatsLeft > 0) --_repeatsLeft;
        beginRun();
    }

    QByteArray _bytes;
    std::optional<PictureReader> _reader;  ///< none once the animation has ended
    Timer _timer{0};
    int _framesShown = 0;
    int _repeatsLeft = 0;
};

}  // namespace

Ref<Bitmap> GifPlayer::makePicture(const QImage& firstFrame, const QByteArray& bytes) const {
    if (ContentInfo::typeOf(bytes) == ContentType::Gif) return make<AnimatedGif>(bytes);
    return ContentLoader::makePicture(firstFrame, bytes);
}

}  // namespace melvix::platform

#pragma once

#include "platform/display/Sprite.h"
#include "recorder/Recording.h"
#include "recorder/WholeNumbers.h"

namespace melvix::recorder {

/// Shows a picture that the teacher can move, scale and turn, and keeps its record up to date.
class PictureHolder : public Sprite {
public:
    /// The file keeps thousandths in 16 bits, and reads 0 as no scaling.
    static constexpr double LEAST_SCALE = 0.001;
    static constexpr double MOST_SCALE = 32.767;

    void setDisplayer(Ref<DisplayObject> displayer) {
        removeChild(_displayer);
        _displayer = addChild(std::move(displayer));
    }

protected:
    /// The first record stays for good.
    void adopt(Ref<MouseAction> action) {
        if (!_action) _action = std::move(action);
    }
    /// Returns false while there is no record.
    bool writePath(double across, double down) const {
        if (!_action) return false;
        const auto thousandths = [](double scale) { return std::clamp(scale, LEAST_SCALE, MOST_SCALE) * 1000; };
        const std::array values{x(), y(), rotation(), thousandths(across), thousandths(down)};
        auto& path = _action->mousePath;
        path.resize(std::max(path.size(), values.size()));
        std::ranges::transform(values, path.begin(), [](double value) { return wholePart(value); });
        return true;
    }

    /// Writes the place alone, and leaves the rest of the path as it is. Returns false while there is no record.
    bool writePlace() const {
        if (!_action) return false;
        auto& path = _action->mousePath;
        path.resize(std::max<size_t>(path.size(), 2));
        path[0] = wholePart(x());
        path[1] = wholePart(y());
        return true;
    }

    Ref<DisplayObject> _displayer;

private:
    Ref<MouseAction> _action;
};

}  // namespace melvix::recorder

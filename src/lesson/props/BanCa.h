#pragma once

#include "platform/display/BitmapData.h"

namespace melvix::lesson {

/// The picture of the eraser, as large as the square that it wipes.
class BanCa : public BitmapData {
public:
    static constexpr int SIDE = 32;

    BanCa();
};

}  // namespace melvix::lesson

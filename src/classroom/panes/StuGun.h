#pragma once

#include "lesson/props/TeachGun.h"

namespace melvix::classroom {

/// A pupil's pointer: the teacher's in another colour, with the pupil's name in `showname`.
class StuGun : public lesson::TeachGun {
public:
    static constexpr Rgb COLOR = 0x1E7BE6;

    StuGun() : TeachGun(COLOR) {}

    void setUsername(const QString& name) { showname->setText(name); }
};

}  // namespace melvix::classroom

#pragma once

#include "platform/core/Limits.h"

namespace melvix::platform::swf {

/// Bounds what one movie shows at a time, since a few bytes can ask for billions of objects, or hours of painting.
class Budget {
public:
    /// A part of the budget, taken for as long as this exists.
    class Share {
    public:
        explicit Share(Budget& budget) : _budget(budget) {}
        Share(const Share&) = delete;
        ~Share() { set(0); }

        void set(qint64 weight) { _budget._taken += weight - std::exchange(_weight, weight); }

    private:
        Budget& _budget;
        qint64 _weight = 0;
    };

    bool spent() const { return _taken >= limits::MAX_MOVIE_WEIGHT; }

    /// The effort of one paint, counted in pixels filled with a plain colour. What is not reached stays unpainted.
    void renewEffort() { _effort = 0; }
    void spendEffort(double effort) { _effort += effort; }
    bool hasEffortLeft() const { return _effort < limits::MAX_MOVIE_PAINT_EFFORT; }

private:
    qint64 _taken = 0;
    double _effort = 0;
};

}  // namespace melvix::platform::swf

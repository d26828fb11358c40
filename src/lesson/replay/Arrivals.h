#pragma once

#include <unordered_map>

#include "platform/core/Object.h"

namespace melvix::lesson {

/// Loads that hold nothing up, each on its own. They end with the set, or when they are let go.
class Arrivals : public Object {
public:
    void keep(const Ref<Object>& load) { _loads.emplace(load.get(), load); }
    void letGo(const Object* load) { _loads.erase(load); }

private:
    std::unordered_map<const Object*, Ref<Object>> _loads;
};

}  // namespace melvix::lesson

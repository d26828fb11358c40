#pragma once

#include "platform/core/UncaughtErrors.h"

namespace melvix::net {

/// What a loader must be handed to be constructed. Only loaders and their subclasses have it.
class LoaderToken {
protected:
    struct Token {};
    static constexpr Token TOKEN{};
    static constexpr const void* PASSWD = &TOKEN;

    explicit LoaderToken(const void* passwd) {
        if (passwd != PASSWD) throw Error("StepLoader是一个单例，请使用静态的me方法进行访问。");
    }
};

}  // namespace melvix::net

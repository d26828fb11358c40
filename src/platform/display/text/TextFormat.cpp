#include "platform/display/text/TextFormat.h"

namespace melvix::platform {

TextFormat TextFormat::merged(const TextFormat& other) const {
    const auto pick = [&](auto field) { return other.*field ? other.*field : this->*field; };
    return {pick(&TextFormat::font),  pick(&TextFormat::size),    pick(&TextFormat::color),
            pick(&TextFormat::bold),  pick(&TextFormat::italic),  pick(&TextFormat::underline),
            pick(&TextFormat::align), pick(&TextFormat::leading), pick(&TextFormat::url)};
}

}  // namespace melvix::platform

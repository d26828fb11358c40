// Reads an archive, and checks that what could be read survives being written and read again.
#include <cstdlib>

#include "player/zip/ZipArchive.h"

using namespace melvix::player;

namespace {

const auto isSlash = [](QChar character) { return character == u'/'; };

/// The packer writes names relative: it takes the leading slashes away, unless the name is nothing but slashes.
bool isWrittenAs(const QString& before, const QString& after) {
    if (std::ranges::all_of(before, isSlash)) return after == before;
    return !after.startsWith(u'/') && before.endsWith(after) &&
           std::ranges::all_of(QStringView(before).first(before.size() - after.size()), isSlash);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    ZipArchive first, second;
    first.open({reinterpret_cast<const char*>(data), qsizetype(size)});
    first.toComplexString();
    const auto written = first.output(ZipConstants::STORED);
    if (!written || !second.open(*written)) return 0;
    if (second.numFiles() != first.numFiles()) std::abort();
    for (int index = 0; index < first.numFiles(); ++index) {
        const auto before = first.getFileAt(index), after = second.getFileAt(index);
        if (!isWrittenAs(before->name(), after->name()) || after->data() != before->data()) std::abort();
    }
    return 0;
}

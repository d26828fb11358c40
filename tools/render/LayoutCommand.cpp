/*
 * Builds a panel layout file with one of two component kits, on a stage of the size asked for.
 * Kit, size and file are checked before the load starts, so each kind of bad input gets its own
 * message. The load reports through a callback, and the flag it sets is read only after the studio
 * has settled.
 */
#include <QDir>

#include "panelkit/VxComponent.h"
#include "panelkit_old/VxComponent.h"
#include "platform/io/Files.h"
#include "platform/io/Urls.h"
#include "render/Commands.h"

namespace melvix::render {
namespace {

/// Enough for boxes within boxes to follow a skin that has arrived.
constexpr int FRAMES_TO_SETTLE = 4;

Result<QSize> parseSize(const QString& text) {
    const QStringList sides = text.split(u'x');
    // A missing or non-numeric side becomes 0, so "920" gives 920 by 0 and isEmpty() refuses it.
    // "920x600x2" would pass as 920 by 600, which is why the sides are counted too.
    const QSize size(sides.value(0).toInt(), sides.value(1).toInt());
    if (sides.size() != 2 || size.isEmpty()) return Failure{"--size needs a width and a height, as in 920x600"};
    return size;
}

/// The kits only log why a file is of no use, so this asks first.
Result<> checkLayout(const QString& path) {
    const auto bytes = readFile(path);
    if (!bytes) return bytes.failure();
    if (const auto root = Xml::parse(*bytes); !root) return Failure{path + ": " + root.error()};
    return {};
}

}  // namespace

Result<> renderLayout(const Arguments& arguments, Studio& studio) {
    const QString kit = arguments.text("kit");
    if (kit != u"old" && kit != u"new") return Failure{"--kit must be old or new"};
    const auto size = parseSize(arguments.text("size"));
    if (!size) return size.failure();
    const auto stage = studio.openStage(*size);
    if (!stage) return stage.failure();
    if (auto checked = checkLayout(arguments.file()); !checked) return checked;

    setInstalledRoot(QDir::currentPath());
    const auto host = (*stage)->emplaceChild<Sprite>();
    const auto load =
        kit == u"old" ? panelkit_old::VxComponent::getComponentByURL : panelkit::VxComponent::getComponentByURL;
    // The callback keeps its own handle to the flag, because settle() can fail and end this
    // function first.
    const auto built = make<bool>(false);
    load(fileUrlOf(QDir::current().absoluteFilePath(arguments.file())), host.get(), [built] { *built = true; });
    if (auto settled = studio.settle(); !settled) return settled;
    if (!*built) return Failure{arguments.file() + " cannot be built; MELVIX_DEBUG=1 shows why"};

    studio.clock().advanceFrames(FRAMES_TO_SETTLE);
    return {};
}

}  // namespace melvix::render

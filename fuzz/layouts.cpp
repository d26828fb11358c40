// Layout files of both kits: builds the input into a host, with an included file, and paints it.
//
// The input is a layout; after a NUL byte comes the text of a second file. In both, "$/" stands for the folder they
// are in, so a layout can include the second file, or itself.
#include <QDir>
#include <QTemporaryDir>

#include "panelkit/Widgets.h"
#include "panelkit_core/layout/LayoutHost.h"
#include "panelkit_old/Widgets.h"
#include "platform/core/Application.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Stage.h"
#include "platform/io/Files.h"

using namespace melvix;

namespace {

class Host : public Sprite, public panelkit_core::LayoutHost {};

template <class Component>
void build(const QString& url) {
    constexpr int STAGE_SIDE = 256, MOST_FRAMES = 4;
    ManualClock clock;
    const auto stage = make<Stage>(STAGE_SIDE, STAGE_SIDE);
    const auto host = stage->emplaceChild<Host>();
    Component::getComponentByURL(url, host.get(), [] {});
    for (int frame = 0; frame < MOST_FRAMES; ++frame) {
        clock.settle();
        clock.advanceFrames();
    }
    stage->render();
    host->removeFromParent();
    clock.settle();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const auto* const application = new Application(Application::Screen::None);
    static QTemporaryDir scratch;
    static int inputs = 0;
    (void)application;

    // A folder of its own for each input, because the loaders keep included files by their paths.
    const QString folder = scratch.filePath(QString::number(++inputs)) + u'/';
    QDir().mkpath(folder);
    const QByteArray bytes =
        QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)).replace("$/", folder.toUtf8());
    const qsizetype split = bytes.indexOf('\0');
    if (!writeFile(folder + "layout.vxui", bytes.left(split < 0 ? bytes.size() : split)) ||
        !writeFile(folder + "part.vxui", split < 0 ? QByteArray() : bytes.mid(split + 1))) {
        return 0;
    }
    build<panelkit::VxComponent>(folder + "layout.vxui");
    build<panelkit_old::VxComponent>(folder + "layout.vxui");
    QDir(folder).removeRecursively();
    return 0;
}

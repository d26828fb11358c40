/*
 * Drives the whole application through its stage for other tests: writes the server's
 * configuration, launches the application, clicks it and reads back what shows. Lookups walk the
 * visible display tree from the stage, bottom object first, so a search from the end meets the
 * topmost one. Clicks are followed by `advance`, which lets the server and the virtual clock catch
 * up.
 */
#include "harness/AppTest.h"

#include "platform/display/text/TextField.h"
#include "platform/io/Urls.h"
#include "shell/dialogs/MessageWindow.h"
#include "shell/dialogs/MsgShower.h"

namespace melvix::test {
namespace {

// Parents come before their children and earlier siblings before later ones; a hidden object drops
// its whole subtree, even children that are themselves visible.
void collectShown(const Ref<DisplayObject>& object, std::vector<Ref<DisplayObject>>& into) {
    if (!object || !object->visible()) return;
    into.push_back(object);
    if (const auto container = as<Container>(object)) {
        for (const auto& child : container->children()) collectShown(child, into);
    }
}

QString textsOf(const Ref<DisplayObject>& root) {
    std::vector<Ref<DisplayObject>> objects;
    collectShown(root, objects);
    QStringList lines;
    for (const auto& object : objects) {
        if (const auto field = as<TextField>(object); field && field->length() > 0) lines << field->text();
    }
    return lines.join('\n');
}

}  // namespace

AppTest::AppTest() {
    setInstalledRoot(binPath(""));
    putFile(scratchPath("config.vx"), server.configuration());
    settings.configUrl = fileUrlOf(scratchPath("config.vx"));
}

AppTest::~AppTest() {
    // The destructor body runs before the members are destroyed, so the application leaves the
    // stage while `server` and `desktop` still exist.
    stage->removeChildren();
}

void AppTest::launch(const Parameters& parameters) {
    constexpr double splashMs = 3000;
    stage->removeChildren();
    settings.parameters = parameters;
    stage->emplaceChild<shell::MelvixOnlineAir>(settings);
    server.settle(clock);
    clock.advance(splashMs);
    advance(1200);
}

void AppTest::openTab(Tab tab) {
    // Tab centres lie 150 apart: Lessons, value 2, is clicked at x 375.
    click({75.0 + 150 * int(tab), 1186});
    advance();
}

void AppTest::tapText(const QString& text) {
    const auto fields = all<TextField>();
    const auto field =
        std::find_if(fields.rbegin(), fields.rend(), [&](auto& each) { return each->text().contains(text); });
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_NE(field, fields.rend()) << text.toStdString() << " is not among:\n" << texts().toStdString();
    click(**field);
    advance();
}

void AppTest::pressOk() {
    const auto box = find<shell::MessageWindow>();
    ASSERT_NE(box, nullptr) << "no message box shows";
    click(*box->getChildByName("okBtn"));
    advance();
}

std::vector<Ref<DisplayObject>> AppTest::shown() const {
    std::vector<Ref<DisplayObject>> objects;
    collectShown(stage, objects);
    return objects;
}

Ref<DisplayObject> AppTest::named(const QString& name) const {
    const auto objects = shown();
    const auto found = std::find_if(objects.rbegin(), objects.rend(), [&](auto& each) { return each->name() == name; });
    return found == objects.rend() ? nullptr : *found;
}

QString AppTest::texts() const {
    return textsOf(stage);
}

QString AppTest::message() const {
    const auto box = find<shell::MessageWindow>();
    return box ? textsOf(box->getChildByName("msgT")) : QString();
}

QString AppTest::toast() const {
    return textsOf(find<shell::MsgShower>());
}

}  // namespace melvix::test

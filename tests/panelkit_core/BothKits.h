/*
 * Runs one test body against two widget libraries that use the same class names in different
 * namespaces. A struct of aliases stands for each library, and a test body becomes a class
 * template that reaches its widgets through that struct. Both instances are registered with
 * GoogleTest during static initialization, so a body has to compile for either library, and a
 * difference in their results has to be handled inside the body.
 */
#pragma once

#include "panelkit/Widgets.h"
#include "panelkit_old/Widgets.h"
#include "support/KitTest.h"

namespace melvix::test {

#define MELVIX_KIT(Name, kit)                   \
    struct Name {                               \
        using Component = kit::VxComponent;     \
        using Text = kit::VxText;               \
        using Window = kit::VxWindow;           \
        using VBox = kit::VxVBox;               \
        using HBox = kit::VxHBox;               \
        using FlyBox = kit::VxFlyBox;           \
        using MirrorBox = kit::VxMirrorBox;     \
        using MirrorLoop = kit::VxMirrorLoop;   \
        using ImageBox = kit::VxImageBox;       \
        using Button = kit::VxButton;           \
        using RadioBtn = kit::VxRadioBtn;       \
        using ButtonGroup = kit::VxButtonGroup; \
        using Selecter = kit::VxSelecter;       \
        using Table = kit::VxTable;             \
    }
MELVIX_KIT(OlderKit, panelkit_old);
MELVIX_KIT(NewerKit, panelkit);

/// A test that runs for each kit, as a method of a `KitTest` with the kit's classes in `Kit`.
#define TEST_BOTH_KITS(Suite, Name)                                                                           \
    template <class Kit>                                                                                      \
    struct Suite##Name : KitTest {                                                                            \
        void TestBody() override;                                                                             \
    };                                                                                                        \
    const bool registered##Suite##Name = registerForBothKits<Suite##Name>(#Suite, #Name, __FILE__, __LINE__); \
    template <class Kit>                                                                                      \
    void Suite##Name<Kit>::TestBody()

// Takes the bare template, so that a single call can instantiate it for both kits. The result
// carries no information: it gives the macro's constant an initializer, and that is what makes the
// call run.
template <template <class> class Test>
bool registerForBothKits(const char* suite, const std::string& name, const char* file, int line) {
    // The factory returns `KitTest*` rather than the concrete class because GoogleTest takes the
    // fixture type from it and requires one fixture type per suite.
    testing::RegisterTest(suite, (name + "/older").c_str(), nullptr, nullptr, file, line,
                          []() -> KitTest* { return new Test<OlderKit>; });
    testing::RegisterTest(suite, (name + "/newer").c_str(), nullptr, nullptr, file, line,
                          []() -> KitTest* { return new Test<NewerKit>; });
    return true;
}

}  // namespace melvix::test

// Stroke descriptions of Chinese characters: writes the character whole and step by step, and paints the grid.
#include "lesson/hanzi/FontDrawer.h"
#include "platform/core/Application.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Stage.h"

using namespace melvix;
using namespace melvix::lesson;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made on the first call and never deleted, so that all later inputs share the one
    // Application.
    static const auto* const application = new Application(Application::Screen::None);
    (void)application;
    constexpr int STAGE_SIDE = 400, STEP_MS = 200, MOST_STEPS = 12;

    ManualClock clock;
    const auto stage = make<Stage>(STAGE_SIDE, STAGE_SIDE);
    const auto drawer = stage->emplaceChild<FontDrawer>();
    if (!drawer->initData(QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)))) return 0;
    drawer->autoWrite();
    // Time moves only by hand here: at most 12 steps of 200 ms, or 2.4 seconds, however much
    // writing the input asks for.
    for (int step = 0; step < MOST_STEPS && drawer->running(); ++step) clock.advance(STEP_MS);
    stage->render();
    // UINT32_MAX tries a step far past the end of a character; only step 0 passes true.
    for (const uint32_t step : {0U, 1U, 2U, UINT32_MAX}) {
        drawer->writeStep(step == 0, step);
        clock.advance(STEP_MS);
        stage->render();
    }
    drawer->removeFromParent();
    return 0;
}

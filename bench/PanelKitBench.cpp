/*
 * Times how containers of the kit take in many children, and how long a page of tiles takes to
 * build from a layout file. The filling benchmarks share one loop, which is given a way to make
 * the container and a way to add an item, and a manual clock steps the frames in which layout
 * happens. A plain Sprite, and reading and parsing the layout file alone, are the baselines that
 * show what the kit itself costs.
 */
#include <benchmark/benchmark.h>

#include "panelkit/VxList.h"
#include "panelkit/Widgets.h"
#include "panelkit_old/VxList.h"
#include "platform/core/ManualClock.h"
#include "platform/display/Stage.h"
#include "platform/io/Files.h"
#include "platform/io/Urls.h"
#include "support/Paths.h"

namespace melvix {
namespace {

using panelkit::VxComponent;

/// Fills a new container on a stage, and lets it lay itself out.
template <class Make, class Add>
void fill(benchmark::State& state, Make makeContainer, Add addItem) {
    ManualClock clock;
    const auto stage = make<Stage>(750, 1250);
    for (auto _ : state) {
        const auto container = stage->addChild(makeContainer());
        for (int64_t index = 0; index < state.range(); ++index) addItem(*container);
        clock.advanceFrames();
        // Without this, containers of earlier passes would stay on the stage and take part in the
        // frames of later ones.
        container->removeFromParent();
    }
    state.SetItemsProcessed(state.iterations() * state.range());
}

void addBlock(Container& container) {
    const auto block = make<Shape>();
    block->graphics().beginFill(0).drawRect(0, 0, 60, 20);
    container.addChild(block);
}

void fillSprite(benchmark::State& state) {
    fill(state, make<Sprite>, addBlock);
}

void fillVBox(benchmark::State& state) {
    fill(state, make<panelkit::VxVBox>, addBlock);
}

void fillFlyBox(benchmark::State& state) {
    fill(
        state, [] { return make<panelkit::VxFlyBox>(700); }, addBlock);
}

// One template for the older and the newer list, so both get the same format and the same rows.
template <class List>
void fillList(benchmark::State& state) {
    const auto makeList = [] {
        const auto list = make<List>();
        list->setFormat(200, 24, 0x222222, 0x1E7BE6, 0.2);
        return list;
    };
    fill(state, makeList, [](List& list) { list.addStuff("分数的加法", 1); });
}

constexpr int TILES = 30;
constexpr char TILE[] = R"(<tile width="345" height="290">
  <VxMirrorBox name="card" width="345" height="290" file="skins/card.png" cutx="12" cuty="12"/>
  <VxBitmap name="cover" x="12" y="12" src="skins/cover.png"/>
  <VxText name="title" x="12" y="200" width="320" height="40" fontSize="28" filterColor="-1" textValue="第十二课 分数的加法"/>
  <VxText name="teacher" x="12" y="245" width="200" height="34" fontSize="24" filterColor="-1" textValue="王老师"/>
  <VxButton name="play" x="237" y="242" file="skins/button.png" lable="播放"/>
</tile>)";

QString tileFile() {
    const QString path = test::scratchPath("tile.vxui");
    test::putFile(path, TILE);
    return path;
}

/// Each tile is a host that asks for its own layout file, as on the main screen. It includes the first painting.
void buildPage(benchmark::State& state) {
    ManualClock clock;
    setInstalledRoot(test::binPath("../tests/gallery"));
    const QString url = tileFile();
    const auto stage = make<Stage>(750, 1250);
    const auto build = [&] {
        stage->removeChildren();
        int built = 0;
        for (int index = 0; index < TILES; ++index) {
            const auto tile = stage->emplaceChild<Sprite>();
            // Two columns: tile 3 lands at x = 20 + 365 = 385 and y = 300. The last row starts at
            // 4200, far below the stage's height of 1250.
            tile->setPosition(20 + index % 2 * 365, index / 2 * 300);
            // The callbacks count into a local of this call, so settle() has to come before the
            // count is read.
            VxComponent::getComponentByURL(url, tile.get(), [&built] { ++built; });
        }
        clock.settle();
        clock.advanceFrames();
        stage->render();
        // The layout gives the button no width of its own, so a width of 96 shows that its skin
        // was found.
        return built == TILES &&
               as<VxComponent>(as<Sprite>(stage->getChildAt(0))->getChildByName("play"))->trueWidth() == 96;
    };
    // This untimed run checks the page before anything is measured. After SkipWithError the loop
    // below makes no pass, and the installed root is still reset.
    if (!build()) state.SkipWithError("the gallery's skins are not built");
    for (auto _ : state) build();
    setInstalledRoot({});
}

void readTileFiles(benchmark::State& state) {
    const QString path = tileFile();
    for (auto _ : state) {
        for (int index = 0; index < TILES; ++index) benchmark::DoNotOptimize(Xml::parse(*readFile(path)));
    }
}

// Steps of ten show how the cost grows: ten times the time for ten times the children is linear, a
// hundred times is quadratic.
void sizes(benchmark::internal::Benchmark* run) {
    run->Arg(100)->Arg(1000)->Arg(10'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(fillVBox)->Name("KitFill/VBox")->Apply(sizes);
BENCHMARK(fillFlyBox)->Name("KitFill/FlyBox")->Apply(sizes);
BENCHMARK(fillList<panelkit_old::VxList>)->Name("KitFill/OlderList")->Apply(sizes);
BENCHMARK(fillList<panelkit::VxList>)->Name("KitFill/NewerList")->Apply(sizes);
BENCHMARK(fillSprite)->Name("KitFill/BaselineSprite")->Apply(sizes);
// Wall time also counts waiting for work done off the main thread, which its CPU time would miss.
BENCHMARK(buildPage)->Name("KitPage/ThirtyTiles")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(readTileFiles)->Name("KitPage/BaselineReadAndParse")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace melvix

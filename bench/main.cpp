// Every benchmark is named Topic/Case, and its baseline Topic/Baseline…, so that a filter on the topic shows both.
#include <benchmark/benchmark.h>

#include "platform/core/Application.h"

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    const melvix::Application application(melvix::Application::Screen::None);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

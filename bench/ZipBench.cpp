/*
 * Times packing a folder into a zip archive and unpacking it again, once with VxZipArchive and
 * once with the command-line tools as the baseline. The input comes from sourceFolder, and measure
 * repeats the work on an output folder that is emptied off the clock. The registrations at the end
 * pick the tool by a flag and share the large case, so the two sides can be compared.
 */
#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

#include "player/zip/VxZipArchive.h"
#include "support/Paths.h"

namespace melvix {
namespace {

using namespace test;

/// A folder of `count` files that compress to about a half; the first argument of a benchmark is that count, and the
/// second the size of each.
QString sourceFolder(const benchmark::State& state) {
    const QString folder = scratchPath(QString("zip-%1-%2").arg(state.range(0)).arg(state.range(1)));
    if (QDir(folder).exists()) return folder;

    // The fixed seed gives the same bytes on every run, which keeps timings comparable.
    QRandomGenerator random(1);
    QByteArray bytes(state.range(1), 0);
    for (int file = 0; file < state.range(0); ++file) {
        // One of sixteen letters carries 4 bits in a byte of 8, hence the half.
        for (char& byte : bytes) byte = char('a' + random.bounded(16));
        putFile(QString("%1/%2/%3.txt").arg(folder).arg(file % 10).arg(file), bytes);
    }
    return folder;
}

void packWithZip(const QString& folder, const QString& archive) {
    QProcess::execute("zip", {"-qr", archive, folder});
}

template <class Work>
void measure(benchmark::State& state, const QString& output, Work work) {
    for (auto _ : state) {
        state.PauseTiming();
        // With last round's output in place, zip would update the old archive and unzip would ask
        // before overwriting.
        QDir(output).removeRecursively();
        QDir().mkpath(output);
        state.ResumeTiming();
        work();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void pack(benchmark::State& state, bool baseline) {
    const QString folder = sourceFolder(state), archive = scratchPath("packed/x.zip");
    measure(state, scratchPath("packed"),
            [&] { baseline ? packWithZip(folder, archive) : player::VxZipArchive().write(folder, archive); });
}

void unpack(benchmark::State& state, bool baseline) {
    const QString folder = sourceFolder(state), archive = folder + ".zip", target = scratchPath("unpacked");
    // The archive lies beside its source, not in the target, so the emptying spares it. Both tools
    // unpack the one that zip made.
    if (!QFile::exists(archive)) packWithZip(folder, archive);
    measure(state, target, [&] {
        baseline ? void(QProcess::execute("unzip", {"-q", archive, "-d", target}))
                 : player::VxZipArchive().open(target, fileBytes(archive));
    });
}

void hundredMegabytes(benchmark::internal::Benchmark* benchmark) {
    // 1000 files of 100'000 bytes make the hundred megabytes. Real time is needed because the
    // baseline works in a child process, whose processor time is not counted here.
    benchmark->Args({1000, 100'000})->UseRealTime()->Iterations(2)->Unit(benchmark::kMillisecond);
}

void alsoManySmallFiles(benchmark::internal::Benchmark* benchmark) {
    hundredMegabytes(benchmark);
    benchmark->Args({2000, 100})->Args({20'000, 100});
}

BENCHMARK_CAPTURE(pack, ours, false)->Name("Zip/Pack")->Apply(alsoManySmallFiles);
BENCHMARK_CAPTURE(pack, baseline, true)->Name("Zip/BaselinePack")->Apply(hundredMegabytes);
BENCHMARK_CAPTURE(unpack, ours, false)->Name("Zip/Unpack")->Apply(alsoManySmallFiles);
BENCHMARK_CAPTURE(unpack, baseline, true)->Name("Zip/BaselineUnpack")->Apply(hundredMegabytes);

}  // namespace
}  // namespace melvix

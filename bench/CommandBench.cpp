#include <benchmark/benchmark.h>

#include "net/media/MyClient.h"
#include "net/media/VxDecorder.h"
#include "net/media/Vxcode.h"
#include "net/media/codec/CommandCodec.h"
#include "platform/core/Json.h"

namespace melvix::net {
namespace {

QVariantList batchOfPoints() {
    QVariantList points;
    for (int index = 0; index < 150; ++index)
        points << QVariant(QVariantList{1, 100 + index * 1.37, 300 - index * 0.61});
    return points;
}

/// The pupil's client encodes a batch; one that the server relays is decoded and reaches board and controller.
/// It is to stay under 1 % of a frame, which is 167 us.
void pointBatch(benchmark::State& state) {
    const QVariantList points = batchOfPoints();
    const QByteArray relayed = *TO_CLIENT.writeFrame({cmd::PEN_POINTS, {status::OK, 1001, 0, points}});
    const auto client = make<MyClient>();
    EventDispatcher screens[2];
    qint64 delivered = 0;
    for (auto& screen : screens) {
        VxDecorder::me().listenEvent([&](VxnetEvent& event) { delivered += event.data()[3].toList().size(); }, &screen);
    }

    for (auto _ : state) {
        ByteBuffer frame;
        benchmark::DoNotOptimize(Vxcode::encode(cmd::PEN_POINTS, frame.writeInt32(cmd::PEN_POINTS), {1001, points}));
        client->call(relayed);
    }
    if (delivered != state.iterations() * points.size() * 2) state.SkipWithError("the batch was not delivered");
}
BENCHMARK(pointBatch)->Name("Commands/PointBatch")->Unit(benchmark::kMicrosecond);

/// The same values written and read as JSON by Qt, unchecked and delivered to nobody.
void pointBatchAsJson(benchmark::State& state) {
    const QVariantList points = batchOfPoints();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseJson(writeJson(QJsonArray::fromVariantList(points)))->toVariant());
}
BENCHMARK(pointBatchAsJson)->Name("Commands/BaselineJson")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace melvix::net

#include "net/media/ChannelLog.h"

#include "net/media/codec/CommandCodec.h"
#include "platform/core/Log.h"

namespace melvix::net {
namespace {

QString textOf(const QVariant& value) {
    // Writing out a batch of points would cost more than sending it.
    if (value.typeId() == QMetaType::QVariantList) return QString("[%1 items]").arg(value.toList().size());
    const QString text = value.isNull() ? "null" : value.toString();
    return text.contains("://") ? loggable(text) : text;
}

}  // namespace

void ChannelLog::printSent(uint32_t code, QVariantList arguments) {
    if (const auto* layout = layoutOf(code)) {
        // All from the secret on, in case a caller has miscounted.
        const auto secret = std::ranges::find(layout->arguments, ValueType::Secret);
        const qsizetype first =
            secret == layout->arguments.end() ? arguments.size() : secret - layout->arguments.begin();
        for (qsizetype index = first; index < arguments.size(); ++index) arguments[index] = "***";
    }
    printAll(QVariantList{"发送=>", hexOf(code)} + arguments);
}

void ChannelLog::printAll(const QVariantList& args) {
    if (!printing) return;
    QString line;
    for (const QVariant& value : args) line += textOf(value) + ' ';
    debugLog("VxServerNet", line);
}

}  // namespace melvix::net

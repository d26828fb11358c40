/*
 * Translates between commands and the AMF0 values of a payload. A command is laid out as name,
 * transaction, properties and arguments, a data message as name and arguments.
 */
#include "platform/rtmp/wire/RtmpCommand.h"

#include "platform/rtmp/NetStatusEvent.h"
#include "platform/rtmp/amf/Amf0Reader.h"
#include "platform/rtmp/amf/Amf0Writer.h"

namespace melvix::platform {
namespace {

QByteArray encode(const QVariantList& values) {
    ByteBuffer bytes;
    Amf0Writer writer(bytes);
    for (const QVariant& value : values) writer.write(value);
    return bytes.bytes();
}

}  // namespace

std::optional<RtmpCommand> RtmpCommand::parse(const RtmpMessage& message) {
    ByteReader input(message.payload);
    // The AMF3 kinds hold AMF0 too, behind a zero byte.
    const bool amf3 = message.type == RtmpMessage::Type::Amf3Command || message.type == RtmpMessage::Type::Amf3Data;
    // Skipped only where it is present, so a payload without the zero byte is read as well.
    if (amf3 && message.payload.startsWith('\0')) input.skip(1);

    const QVariantList values = Amf0Reader(input).readAll();
    // `value(0)` of an empty list is an invalid variant, so an empty payload fails here like one
    // that begins with no string.
    if (!input.ok() || values.value(0).typeId() != QMetaType::QString) return {};
    if (message.isData()) return RtmpCommand{values[0].toString(), values.mid(1)};
    // A short list is no error: a name alone gives transaction 0, invalid properties and no
    // arguments.
    return RtmpCommand{values[0].toString(), values.mid(3), values.value(1).toDouble(), values.value(2)};
}

RtmpMessage RtmpCommand::toMessage(uint32_t streamId) const {
    return {RtmpMessage::Type::Command, streamId, 0, encode(QVariantList{name, transaction, properties} + arguments)};
}

RtmpMessage RtmpCommand::toDataMessage(uint32_t streamId) const {
    return {RtmpMessage::Type::Data, streamId, 0, encode(QVariantList{name} + arguments)};
}

RtmpCommand RtmpCommand::answer(const std::optional<QVariant>& result) const {
    RtmpCommand reply{.name = result ? RESULT : ERROR, .transaction = transaction};
    // A null variant is still a result; only an empty optional makes the answer an error.
    reply.arguments.append(result ? *result : NetStatusEvent::error(NetStatusEvent::CALL_FAILED));
    return reply;
}

}  // namespace melvix::platform

/*
 * Turns commands into bytes and back, with one check for both ways. Writing checks the values and
 * then encodes them; reading decodes one array and then checks it, so callers only get values in
 * the form that the table promises. The check also converts values in place, which is why it takes
 * them by reference. A refusal comes back as a `Failure` and nothing is thrown here.
 */
#include "net/media/codec/CommandCodec.h"

#include "platform/rtmp/amf/Amf3Reader.h"
#include "platform/rtmp/amf/Amf3Writer.h"

namespace melvix::net {
namespace {

Failure refusal(uint32_t code, const char* reason) {
    return {"command " + hexOf(code) + " is dropped: " + reason};
}

bool conformFields(const CommandLayout& layout, QVariantList& fields) {
    const std::span types(layout.fields);
    // The short form is a prefix of the full one: a `JOIN` passes with 2 fields or with all 11,
    // but not with 3. Without a short form this comparison is false.
    if (fields.size() == layout.shortFields) return conform(fields, types.first(fields.size()));
    if (!conform(fields, types)) return false;
    // Receivers walk the rows by this count.
    return layout.code != cmd::CLASS_LIST || fields[1].toUInt() == fields[2].toList().size();
}

bool conformData(const CommandLayout& layout, QVariantList& data) {
    if (!layout.hasStatus) return conformFields(layout, data);

    // Empty data gives an empty `outcome`, which `conform` refuses by its size, so `removeFirst`
    // below always has an element.
    QVariantList outcome = data.first(std::min<qsizetype>(1, data.size()));
    if (!conform(outcome, std::array{ValueType::Int})) return false;
    data.removeFirst();
    // Whatever follows a failed status is cut off unchecked: [-2, "x"] becomes [-2].
    if (outcome[0].toInt() <= 0 || layout.fields.empty()) {
        data = outcome;
        return true;
    }
    const bool sound = conformFields(layout, data);
    data.prepend(outcome[0]);
    return sound;
}

}  // namespace

bool CommandCodec::knows(uint32_t code) const {
    const auto* layout = layoutOf(code);
    // A command without arguments cannot be sent, as even the shortest one carries the user id.
    // Empty `fields` do not hide a command from the client, since its status can still arrive.
    return layout && (_direction == Direction::ToClient || !layout->arguments.empty());
}

Result<QByteArray> CommandCodec::writeFrame(const Command& command) const {
    ByteBuffer frame;
    frame.writeInt32(command.code);
    if (const auto written = writePayload(command.code, command.values, frame); !written) return written.failure();
    return frame.bytes();
}

Result<Command> CommandCodec::readFrame(const QByteArray& frame) const {
    ByteReader input(frame);
    const uint32_t code = input.readUint32();
    if (!input.ok()) return Failure{"a frame without a code is dropped"};
    auto values = readPayload(code, input);
    if (!values) return values.failure();
    return Command{code, std::move(*values)};
}

Result<> CommandCodec::writePayload(uint32_t code, QVariantList values, ByteBuffer& output) const {
    if (auto checked = check(code, values); !checked) return checked;
    Amf3Writer(output).write(values);
    return {};
}

Result<QVariantList> CommandCodec::readPayload(uint32_t code, ByteReader& input) const {
    // A bare code says all that a command without fields has to say.
    const bool bare = _direction == Direction::ToClient && input.bytesAvailable() == 0;
    QVariant payload = bare ? QVariantList{status::OK} : Amf3Reader(input).read();
    if (!input.ok() || input.bytesAvailable() > 0 || payload.typeId() != QMetaType::QVariantList) {
        return refusal(code, "its payload is not one array");
    }
    // Empties `payload`, so that `values` alone holds the implicitly shared list and can be
    // changed without a copy.
    QVariantList values = std::exchange(payload, {}).toList();
    if (const auto checked = check(code, values); !checked) return checked.failure();
    return values;
}

Result<> CommandCodec::check(uint32_t code, QVariantList& values) const {
    if (!knows(code)) return refusal(code, "the code is unknown");
    const CommandLayout& layout = *layoutOf(code);
    const bool sound =
        _direction == Direction::ToServer ? conform(values, layout.arguments) : conformData(layout, values);
    return sound ? Result<>() : refusal(code, "its values are of the wrong number or types");
}

}  // namespace melvix::net

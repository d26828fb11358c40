/*
 * Moves values between the members of a record and JSON. Field::value and Field::store visit the
 * member variant, which selects the read or write overload for its type. jsonOf builds an object
 * from the fields, while fillFields and copyFields spread a reply over them. A type added to the
 * variant needs a matching overload of both read and write.
 */
#include "net/sdk/records/Field.h"

#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"

namespace melvix::net {
namespace {

QJsonValue read(const QJsonValue& constant) {
    return constant;
}
QJsonValue read(const QString* text) {
    return textOrNull(*text);
}
QJsonValue read(const JsonList* list) {
    // A list that is absent travels as null, and an empty one as [].
    return *list ? QJsonValue(**list) : QJsonValue();
}
QJsonValue read(const Xml* xml) {
    return xml->isNull() ? QJsonValue() : xml->toString();
}
QJsonValue read(const QJsonValue* any) {
    return *any;
}
QJsonValue read(const std::integral auto* number) {
    // Wide enough for the whole range of uint32_t, so 4294967295 stays positive.
    return qint64(*number);
}

// Lets store visit a constant without effect.
void write(const QJsonValue&, const QJsonValue&) {}
void write(int32_t* number, const QJsonValue& value) {
    *number = toInt32(jsonNumber(value));
}
void write(uint32_t* number, const QJsonValue& value) {
    *number = toUint32(jsonNumber(value));
}
void write(QString* text, const QJsonValue& value) {
    // Null text is kept for JSON's null alone; another value without a text form becomes empty
    // text.
    const QString form = jsonText(value);
    *text = value.isNull() ? QString() : form.isNull() ? QString("") : form;
}
void write(JsonList* list, const QJsonValue& value) {
    *list = value.isArray() ? JsonList(value.toArray()) : std::nullopt;
}
void write(QJsonValue* any, const QJsonValue& value) {
    *any = value;
}
void write(Xml* xml, const QJsonValue& value) {
    *xml = Xml::parse(value.toString()).valueOr({});
}

}  // namespace

QJsonValue Field::value() const {
    return std::visit([](const auto& member) { return read(member); }, _member);
}

void Field::store(const QJsonValue& value) const {
    std::visit([&](const auto& member) { write(member, value); }, _member);
}

QJsonValue textOrNull(const QString& text) {
    return text.isNull() ? QJsonValue() : text;
}

QJsonObject jsonOf(const Fields& fields) {
    QJsonObject object;
    // Where two fields share a key, the later one wins.
    for (const Field& field : fields) object[field.key()] = field.value();
    return object;
}

void fillFields(const Fields& fields, const QJsonValue& reply, const char* className) {
    copyFields(fields, reply);
    for (const QString& key : reply.toObject().keys()) {
        // A key whose only field is a constant is logged too, as nothing was stored for it.
        if (std::ranges::none_of(fields, [&](const Field& field) { return field.key() == key && field.writable(); })) {
            debugLog("Service", QString("Warnning:: 无法获取 org.tavo.utils.%1 类中的 %2 属性").arg(className, key));
        }
    }
}

void copyFields(const Fields& fields, const QJsonValue& nested) {
    for (const Field& field : fields) {
        // A missing key leaves the member as it was, while an explicit null is stored. A `nested`
        // that is no object has no keys, so it changes nothing.
        if (const QJsonValue value = nested[field.key()]; !value.isUndefined()) field.store(value);
    }
}

QString textTable(const QString& header, const std::vector<std::pair<QString, QString>>& rows) {
    constexpr int width = 38;
    const QString heavy = QString(width, '=') + '\n', light = QString(width, '-') + '\n';
    QString table = heavy + header + '\n' + heavy;
    for (const auto& [left, right] : rows) table += left + "\t\t\t| " + right + '\n' + light;
    return table;
}

}  // namespace melvix::net

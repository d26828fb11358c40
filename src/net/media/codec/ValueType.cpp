/*
 * Checks decoded values against a list of types and rewrites them in place into the one form that
 * receivers expect. `conform` walks a list and hands each value to `conformValue`, which picks the
 * routine for its type; lists and maps lead back into the same two functions, so nested data is
 * checked to the bottom. One bad value refuses the whole list. By then earlier values may have
 * been converted already, so after false the list is to be discarded.
 */
#include "net/media/codec/ValueType.h"

#include "platform/core/Numbers.h"

namespace melvix::net {
namespace {

using enum ValueType;

struct Member {
    const char* key;
    ValueType type;
};

constexpr std::array POINT{Int, Real, Real};
// Each row of the class list needs exactly these 13 cells.
constexpr std::array CLASS_ROW{Id, Int, Text, Int, Int, Id, Int, Id, Id, Int, Int, Int, Text};
constexpr Member PARTICIPANT[]{{"uid", Id}, {"duty", Int}, {"request", Int}, {"nickName", Text}, {"radio", Text}};
constexpr Member REMARK_REPLY[]{{"my_content", Text}, {"nickname", Text}, {"post_time", Text}};

// Declared ahead because the routines for lists and maps call it, and it calls them.
bool conformValue(QVariant& value, ValueType type);

// Goes by the stored type and not by what `QVariant` could convert, so the text "5" and a `bool`
// are no numbers.
bool isNumber(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Float:
        case QMetaType::Double: return true;
        default: return false;
    }
}

bool conformNumber(QVariant& value, ValueType type) {
    if (type == Int && value.typeId() == QMetaType::Int) return true;
    if (!isNumber(value)) return false;
    const double number = value.toDouble();
    if (type == Real) {
        if (value.typeId() != QMetaType::Double) value = number;
        return std::isfinite(number);
    }
    value = type == Id ? QVariant(toUint32(number)) : QVariant(toInt32(number));
    // The range is tested on the number before its conversion, and NaN fails both comparisons. An
    // `Int` may reach `UINT32_MAX`, so unsigned 32-bit values pass too; an `Id` of -0.5 is
    // refused.
    return number >= (type == Id ? 0 : INT32_MIN) && number <= UINT32_MAX;
}

bool conformText(QVariant& value) {
    if (value.isNull()) value = QString();
    return value.typeId() == QMetaType::QString;
}

bool conformFlag(QVariant& value) {
    // 0 and 2 both become false. A null is no number and is refused.
    if (isNumber(value)) value = value.toDouble() == 1;
    return value.typeId() == QMetaType::Bool;
}

/// Null when the value is no list.
QVariantList* listIn(QVariant& value) {
    if (value.isNull() || value.typeId() == QMetaType::QStringList) value = value.toList();
    // The pointer leads into `value` itself, so changes made through it stay in the command.
    return value.typeId() == QMetaType::QVariantList ? static_cast<QVariantList*>(value.data()) : nullptr;
}

bool conformEach(QVariant& value, ValueType type) {
    auto* items = listIn(value);
    // Nulls have to go before the check, because `conformObject` accepts them.
    if (items && type == Participant) items->removeIf([](const QVariant& item) { return item.isNull(); });
    return items && std::ranges::all_of(*items, [type](QVariant& item) { return conformValue(item, type); });
}

bool conformRows(QVariant& value, std::span<const ValueType> types) {
    auto* rows = listIn(value);
    return rows && std::ranges::all_of(*rows, [types](QVariant& row) {
               // A null row becomes an empty list and then fails on its number of cells.
               auto* cells = listIn(row);
               return cells && conform(*cells, types);
           });
}

/// A missing number is 0, and a missing text empty.
bool conformObject(QVariant& value, std::span<const Member> members) {
    if (value.typeId() != QMetaType::QVariantMap) return value.isNull();
    auto& object = *static_cast<QVariantMap*>(value.data());
    return std::ranges::all_of(members, [&](const Member& member) {
        // `operator[]` inserts a missing key, so that after success every listed member is
        // present. Only `Int` gets a default: a map without `uid` is refused.
        QVariant& held = object[member.key];
        if (held.isNull() && member.type == Int) held = 0;
        return conformValue(held, member.type);
    });
}

bool conformValue(QVariant& value, ValueType type) {
    switch (type) {
        case Int:
        case Id:
        case Real: return conformNumber(value, type);
        case Text:
        case Secret: return conformText(value);
        case Flag: return conformFlag(value);
        case Unread: return true;
        case Points: return conformRows(value, POINT);
        case Texts: return conformEach(value, Text);
        case ClassRows: return conformRows(value, CLASS_ROW);
        case Participant: return conformObject(value, PARTICIPANT);
        case Participants: return conformEach(value, Participant);
        case RemarkReply: return conformObject(value, REMARK_REPLY);
    }
    return false;
}

}  // namespace

bool conform(QVariantList& values, std::span<const ValueType> types) {
    // The walk below advances `value` once per type and relies on equal sizes.
    if (values.size() != std::ssize(types)) return false;
    auto value = values.begin();
    return std::ranges::all_of(types, [&](ValueType type) { return conformValue(*value++, type); });
}

}  // namespace melvix::net

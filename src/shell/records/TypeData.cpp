/*
 * Reads a category from a JSON row and words it as a line of text, with the numeric columns all
 * going through one conversion.
 */
#include "shell/records/TypeData.h"

#include "platform/core/Json.h"
#include "platform/core/Numbers.h"

namespace melvix::shell {

TypeData TypeData::parse(const QJsonValue& row) {
    const auto number = [&](const char* key) { return toInt32(jsonNumber(row[key])); };
    // Values fill the struct by position, so this order has to match its declaration.
    return {number("id"),     jsonText(row["_title"]), number("_parent"), number("_ishot"), number("_is_index_show"),
            number("_order"), number("_gradeid")};
}

QString TypeData::toString() const {
    const auto text = [](int32_t value) { return QString::number(value); };
    return QString("ID:%1 title:%2 parent:%3 ishot:%4 is_index_show:%5 order:%6 gradeid:%7")
        .arg(text(id), title, text(parent), text(ishot), text(is_index_show), text(order), text(gradeid));
}

}  // namespace melvix::shell

#pragma once

#include <QVariant>

#include <span>
#include <vector>

namespace melvix::net {

/// What may stand at one position of a command, and the form in which its receiver finds it.
enum class ValueType {
    Int,           ///< `int`, from any number that fits 32 bits, cut towards zero
    Id,            ///< `uint`: ids and counts, never negative
    Real,          ///< a finite `double`
    Text,          ///< `QString`; null reads as an empty one
    Secret,        ///< a text that is never logged
    Flag,          ///< `bool`; of the numbers, 1 is true
    Unread,        ///< anything: it only keeps the later positions in their places
    Points,        ///< a list of [flag, x, y]
    Texts,         ///< a list of texts
    ClassRows,     ///< a list of rows of the class list
    Participant,   ///< null, or a map with all of uid, duty, request, nickName and radio
    Participants,  ///< a list of such maps; null entries are left out
    RemarkReply,   ///< null, or a map with all of my_content, nickname and post_time
};

using ValueTypes = std::vector<ValueType>;

/// Brings each value into the form of its type. False when they differ in number, or one is of another kind.
/// A null in a list's place becomes an empty list.
bool conform(QVariantList& values, std::span<const ValueType> types);

}  // namespace melvix::net

#pragma once

#include <QVariant>

#include <vector>

#include "platform/core/ByteReader.h"
#include "platform/core/Limits.h"

namespace melvix::platform {

/// The values that later ones may refer to. It also weighs all that was read, references at their full size, so that
/// a few bytes cannot unfold into a tree that takes its user for ever to walk.
class AmfReferences {
public:
    explicit AmfReferences(ByteReader& input) : _input(input) {}

    /// Fails the input once it has grown too heavy.
    void weigh(qint64 values) {
        _weight += values;
        if (_weight > limits::MAX_AMF_VALUES) _input.fail();
    }
    void weighBytes(qint64 bytes) { weigh(bytes / BYTES_PER_VALUE); }
    qint64 weight() const { return _weight; }

    /// Enters the value that `read` gives. Until then its place holds null, which is what a cycle reads as.
    template <class Read>
    QVariant enter(Read read) {
        const size_t place = _entries.size();
        const qint64 before = _weight;
        _entries.emplace_back();
        QVariant value = read();
        _entries[place] = {value, _weight - before};
        return value;
    }

    QVariant at(size_t place) {
        if (place >= _entries.size()) {
            _input.fail();
            return {};
        }
        weigh(_entries[place].weight);
        return _entries[place].value;
    }

private:
    static constexpr int BYTES_PER_VALUE = 32;

    struct Entry {
        QVariant value;
        qint64 weight = 0;
    };

    ByteReader& _input;
    std::vector<Entry> _entries;
    qint64 _weight = 0;
};

}  // namespace melvix::platform

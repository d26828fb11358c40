#pragma once

#include <QHash>
#include <QString>

#include <vector>

#include "platform/core/Object.h"

namespace melvix::panelkit_core {

/// The radio buttons of each named group, in the order in which they joined. It keeps none of them alive.
template <class Radio>
class RadioGroups {
public:
    /// False when it is a member already.
    bool join(const QString& group, Radio* radio) {
        auto& members = _groups[group];
        std::erase_if(members, [](const auto& member) { return member.expired(); });
        if (std::ranges::any_of(members, is(radio))) return false;
        members.push_back(refOf(radio));
        return true;
    }
    void leave(const QString& group, const Radio* radio) {
        if (_groups.contains(group)) std::erase_if(_groups[group], is(radio));
    }
    void remove(const QString& group) { _groups.remove(group); }

    qsizetype groupCount() const { return _groups.size(); }
    std::vector<Ref<Radio>> members(const QString& group) const {
        std::vector<Ref<Radio>> living;
        for (const auto& member : _groups.value(group)) {
            if (auto radio = member.lock()) living.push_back(std::move(radio));
        }
        return living;
    }

private:
    static auto is(const Radio* radio) {
        return [radio](const std::weak_ptr<Radio>& member) { return member.lock().get() == radio; };
    }

    QHash<QString, std::vector<std::weak_ptr<Radio>>> _groups;
};

}  // namespace melvix::panelkit_core

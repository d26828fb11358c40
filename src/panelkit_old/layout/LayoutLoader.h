#pragma once

#include "panelkit_core/layout/LayoutQueue.h"

namespace melvix::panelkit_old {

/// The older kit's queue of layouts. Anything in an included file that gives no widget ends the whole layout.
class LayoutLoader : public panelkit_core::LayoutQueue {
public:
    static LayoutLoader& me();

protected:
    using LayoutElement = panelkit_core::LayoutElement;

    void fetch(const QString& url, bool pooled, Arrival arrival) override;
    bool add(const LayoutElement& element, const LayoutElement& root, Container& host) override;
    std::optional<QString> addIncluded(const Xml& root, Container& host) override;
};

}  // namespace melvix::panelkit_old

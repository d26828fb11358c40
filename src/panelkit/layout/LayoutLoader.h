#pragma once

#include "panelkit_core/layout/LayoutQueue.h"

namespace melvix::panelkit {

/// The newer kit's queue of layouts. The root's attributes go to the host. An included file that is missing is passed
/// over; an include inside one ends that file, and is built in place of its rest.
class LayoutLoader : public panelkit_core::LayoutQueue {
public:
    static LayoutLoader& me();

protected:
    using LayoutElement = panelkit_core::LayoutElement;

    void fetch(const QString& url, bool pooled, Arrival arrival) override;
    void applyRoot(const LayoutElement& root, Container& host) override;
    bool add(const LayoutElement& element, const LayoutElement& root, Container& host) override;
    std::optional<QString> addIncluded(const Xml& root, Container& host) override;
};

}  // namespace melvix::panelkit

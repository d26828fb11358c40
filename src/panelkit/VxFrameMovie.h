#pragma once

#include "panelkit/VxSwf.h"

namespace melvix::panelkit {

/// The same movie under a second tag. It writes itself as a `VxSwf`.
class VxFrameMovie : public VxSwf {
public:
    QString className() const override { return "VxFrameMovie"; }
};

}  // namespace melvix::panelkit

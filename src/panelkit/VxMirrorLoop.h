/*
 * Joins the core kit's loop strip to the component base and remembers the skin names given to
 * `init`, from which `clone` builds its copy.
 */
#pragma once

#include "panelkit/VxComponent.h"
#include "panelkit_core/widgets/MirrorLoop.h"

namespace melvix::panelkit {

class VxMirrorLoop : public panelkit_core::MirrorLoop, public VxComponent {
public:
    explicit VxMirrorLoop(Pictures pieces = {}, uint32_t cutSize = 0, uint32_t mode = XLOOP)
        : MirrorLoop(std::move(pieces), cutSize, mode) {}

    void init(const QString& file, uint32_t cutsize, uint32_t workMode, const QString& nameString = {}) override {
        _respath = file;
        _nameString = nameString;
        MirrorLoop::init(file, cutsize, workMode, nameString);
    }

    Ref<Widget> clone() override {
        const auto copy = make<VxMirrorLoop>();
        // The copy is built from the names first and then given this strip's present size, which
        // `init` is not told.
        copy->init(_respath, _cutSize, workMode(), _nameString);
        copy->setSize(_width, _height);
        return copy;
    }

private:
    QString _respath;
    QString _nameString;
};

}  // namespace melvix::panelkit

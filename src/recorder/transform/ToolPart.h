#pragma once

#include "recorder/transform/TransformTool.h"

namespace melvix::recorder {

/// What controls, cursors and the cursor layer share: a tool to serve, which they do not keep alive.
class ToolPart : public Sprite {
public:
    TransformTool* tool() const { return _tool.lock().get(); }
    virtual void setTool(TransformTool* value) {
        if (value == tool()) return;
        if (tool()) cleanupTool();
        _tool = refOf(value);
        if (value) setupTool();
    }

protected:
    virtual void setupTool() {}
    virtual void cleanupTool() { tool()->off(this); }

    /// Serves its parent, if that is a tool, for as long as it is on the stage.
    void serveParentOnStage() {
        on(Event::ADDED_TO_STAGE, this, &ToolPart::addedToStage);
        on(Event::REMOVED_FROM_STAGE, this, &ToolPart::removedFromStage);
    }
    virtual void addedToStage() { setTool(dynamic_cast<TransformTool*>(parent())); }
    virtual void removedFromStage() { setTool(nullptr); }

    /// Where every move of the pointer arrives: the stage, or else the root of the tree. Null without a parent.
    Container* pointerSource() const {
        Container* root = parent();
        while (root && root->parent()) root = root->parent();
        return root;
    }

private:
    std::weak_ptr<TransformTool> _tool;
};

}  // namespace melvix::recorder

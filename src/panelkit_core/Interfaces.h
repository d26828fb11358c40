#pragma once

#include "platform/core/Basics.h"

namespace melvix::panelkit_core {

class Widget;

/// Marks the widgets that hold child widgets.
class IVxContainer {
public:
    virtual ~IVxContainer() = default;
};

class IClearVirtualBackground {
public:
    virtual ~IClearVirtualBackground() = default;
    /// Removes the placeholder that the widget shows in editor mode.
    virtual void clearVirtualBackground() = 0;
};

class IDisposeable {
public:
    virtual ~IDisposeable() = default;
    /// Frees what the object holds and takes it out of its parent.
    virtual void dispose() = 0;
};

/// The hook of a layout editor.
class IVxEditor {
public:
    virtual ~IVxEditor() = default;
    /// Gets each widget that is built inside another.
    virtual void configListener(Widget& target) = 0;
    virtual void unconfigListener(Widget& /*target*/) {}
};

}  // namespace melvix::panelkit_core

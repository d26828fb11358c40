#pragma once

#include "panelkit/services/LogoData.h"
#include "platform/core/ByteBuffer.h"
#include "platform/display/Sprite.h"
#include "platform/display/text/TextField.h"

namespace melvix::panelkit {

/// A debug log in a panel that can be dragged by its bar, and optionally in a file: each record there is a 16-bit
/// count and that many bytes of UTF-8. The panel made last is `me`.
class VxLogo : public Sprite {
public:
    static VxLogo& me();

    /// Names the log file; later records are added to what it holds.
    void read(const QString& path);
    /// A record too long for the file is cut there.
    void push(const LogoData& record);
    /// Shows the panel in `parent`, or takes it off when it is showing.
    void show(Container* parent);
    /// Deletes the file. The panel keeps its lines, and the next record starts the file anew.
    void clear();

    const QString& text() const { return _lines->text(); }

protected:
    void created() override;

private:
    void pressed(MouseEvent& event);

    const Ref<TextField> _lines = make<TextField>();
    QString _path;
    ByteBuffer _buffer;
};

}  // namespace melvix::panelkit

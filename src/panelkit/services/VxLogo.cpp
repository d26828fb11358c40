#include "panelkit/services/VxLogo.h"

#include "panelkit_core/Colors.h"
#include "platform/core/Log.h"
#include "platform/io/Files.h"

namespace melvix::panelkit {

namespace {

constexpr double PANEL_WIDTH = 320;
constexpr double BAR_HEIGHT = 25;
constexpr double LINES_HEIGHT = 450;
constexpr QByteArrayView LINE_END("\r\n");

Ref<VxLogo>& instance() {
    static auto& panel = *new Ref<VxLogo>;
    return panel;
}

void logFailure(const Result<>& result) {
    if (!result) debugLog("VxLogo", result.error());
}

}  // namespace

VxLogo& VxLogo::me() {
    return instance() ? *instance() : *make<VxLogo>();
}

void VxLogo::created() {
    instance() = refOf(this);
    graphics().beginFill(panelkit_core::BLACK).drawRect(0, 0, PANEL_WIDTH, BAR_HEIGHT).endFill();
    _lines->setWidth(PANEL_WIDTH);
    _lines->setHeight(LINES_HEIGHT);
    _lines->setBackground(panelkit_core::WHITE);
    _lines->setMultiline(true);
    _lines->setWordWrap(true);
    addChild(_lines)->setY(BAR_HEIGHT);
    on(MouseEvent::MOUSE_DOWN, this, &VxLogo::pressed);
    on(MouseEvent::MOUSE_UP, this, &VxLogo::stopDrag);
}

void VxLogo::pressed(MouseEvent& event) {
    event.stopPropagation();
    if (event.target() == this) startDrag();
}

void VxLogo::read(const QString& path) {
    _path = path;
    if (const auto earlier = readFile(path)) _buffer = ByteBuffer(*earlier);
    _buffer.setPosition(_buffer.length());
}

void VxLogo::push(const LogoData& record) {
    _lines->appendText(record.toString() + u'\n');
    _lines->setScrollV(_lines->maxScrollV());

    const QByteArray line = utf8Prefix(record.toString(), ByteBuffer::MAX_UTF_BYTES - LINE_END.size());
    _buffer.writeInt16(line.size() + LINE_END.size()).writeBytes(line).writeBytes(LINE_END);
    if (!_path.isEmpty()) logFailure(writeFile(_path, _buffer.bytes()));
}

void VxLogo::show(Container* parent) {
    if (this->parent()) return removeFromParent();
    if (parent) parent->addChild(refOf(this));
}

void VxLogo::clear() {
    if (fileExists(_path)) logFailure(removeFile(_path));
    _buffer.clear();
}

}  // namespace melvix::panelkit

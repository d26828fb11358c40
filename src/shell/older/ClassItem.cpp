/*
 * Holds the texts and the picture of a card apart from the widgets that show them, so the setters
 * work at any time. Before the layout is there they only store their values, and built() then
 * passes these on to the widgets.
 */
#include "shell/older/ClassItem.h"

#include "net/loader/older/StepLoader.h"

namespace melvix::shell::playui {
namespace {

constexpr QSizeF PICTURE(176, 132);

}  // namespace

ClassItem::ClassItem(Callback callback) : LayoutScreen(415, 150), _callback(std::move(callback)) {
    bindField("borderBg", _borderBg);
    bindField("logoBg", _logoBg);
    bindField("classnameT", _classnameT);
    bindField("teacherT", _teacherT);
    bindField("priceT", _priceT);
    bindField("studyBtn", _studyBtn);
}

void ClassItem::created() {
    loadOlderLayout("asset/ui/tavo/conf/classitem.vxui", [this] { built(); });
}

void ClassItem::built() {
    // A picture that was handed over directly wins over a path.
    _logoData ? setLogoData(_logoData) : setLogoPath(_logoPath);
    showTexts();
    if (!_studyBtn) return;
    _studyBtn->on(MouseEvent::CLICK, this, [this] {
        // Reads `data` at the moment of the click, so a card that has been filled again reports
        // its present row.
        if (_callback) _callback(data);
    });
}

void ClassItem::change(QString& text, const QString& value) {
    text = value;
    showTexts();
}

void ClassItem::showTexts() {
    showText(_classnameT, _className);
    showText(_teacherT, "老师  " + _teacherName);
    showText(_priceT, "价格  " + _price + " 元");
}

void ClassItem::setLogoPath(const QString& path) {
    _logoPath = path.isEmpty() ? "asset/ui/tavo/demo.jpg" : path;
    // The load waits for the layout: built() calls this again with the stored path.
    if (!_logoBg) return;
    const auto arrived = [this](const net::Resource& picture) { setLogoData(picture.bitmapData()); };
    net::older::StepLoader::me().addLoad(_logoPath, {this, arrived}, false);
}

void ClassItem::setLogoData(Ref<BitmapData> picture) {
    _logoData = std::move(picture);
    if (!_logoBg || !_logoData) return;
    _logoBg->setBitmapData(_logoData);
    // Whatever its own size, the picture is shown at 176 by 132.
    _logoBg->setWidth(PICTURE.width());
    _logoBg->setHeight(PICTURE.height());
}

}  // namespace melvix::shell::playui

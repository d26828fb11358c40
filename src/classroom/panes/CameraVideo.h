#pragma once

#include "panelkit_old/VxText.h"
#include "platform/media/Video.h"

namespace melvix::classroom {

/// The framed tile of a camera, with its owner's name at the bottom.
class CameraVideo : public Sprite {
public:
    static constexpr Rgb FRAME_COLOR = 0x7755E7;

    CameraVideo(uint32_t w, uint32_t h);

    const Ref<Video>& video() const { return _video; }
    /// The surface keeps its size.
    void setVideo(Ref<Video> video);

    /// Null after `unsetup`, like the surface; the tile is of no use then.
    const Ref<panelkit_old::VxText>& textField() const { return _caption; }
    QString nickName() const { return _caption->text(); }
    void setNickName(const QString& name);
    double fontSize() const { return _caption->fontSize(); }
    void setFontSize(double size) { _caption->setFontSize(size); }
    bool fontBold() const { return _caption->fontBold(); }
    void setFontBold(bool bold) { _caption->setFontBold(bold); }
    int32_t fontBorder() const { return _caption->fontBorder(); }
    void setFontBorder(int32_t color) { _caption->setFontBorder(color); }
    Rgb fontColor() const { return _caption->textColor(); }
    /// Shows with the next name.
    void setFontColor(Rgb color) { _caption->setTextColor(int32_t(color)); }
    uint32_t align() const { return _caption->align(); }
    void setAlign(uint32_t align) { _caption->setAlign(align); }

    void bgBorder(double w = 320, double h = 240, double b = 4, Rgb color = FRAME_COLOR);
    /// Does nothing for the present size.
    void resize(uint32_t w, uint32_t h);
    void unsetup();

private:
    void placeCaption();

    Ref<Sprite> _videoHolder = emplaceChild<Sprite>();
    Ref<Sprite> _captionHolder = emplaceChild<Sprite>();
    Ref<panelkit_old::VxText> _caption;
    Ref<Video> _video;
    QSizeF _size{0, 0};
};

}  // namespace melvix::classroom

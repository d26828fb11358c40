#pragma once

#include <QJsonValue>

#include "panelkit_old/VxBitmap.h"
#include "panelkit_old/VxText.h"
#include "shell/controls/LayoutScreen.h"

namespace melvix::shell::playui {

/// The card of one lesson in the catalogue. What is set before its layout has loaded shows once it has.
class ClassItem : public LayoutScreen {
public:
    using Callback = std::function<void(const QJsonValue& data)>;

    /// `callback` hears of a click on the study button.
    explicit ClassItem(Callback callback = {});

    const QString& className() const { return _className; }
    void setClassName(const QString& name) { change(_className, name); }
    const QString& teacherName() const { return _teacherName; }
    void setTeacherName(const QString& name) { change(_teacherName, name); }
    const QString& price() const { return _price; }
    void setPrice(const QString& price) { change(_price, price); }
    const QString& logoPath() const { return _logoPath; }
    /// An empty path is the default picture's.
    void setLogoPath(const QString& path);
    const Ref<BitmapData>& logoData() const { return _logoData; }
    void setLogoData(Ref<BitmapData> picture);

    void removeMe() { removeFromParent(); }
    void dispose() { removeMe(); }

    int id = 0;
    QJsonValue data;

protected:
    void created() override;

private:
    void built();
    void change(QString& text, const QString& value);
    void showTexts();

    Callback _callback;
    QString _className;
    QString _teacherName;
    QString _price;
    QString _logoPath;
    Ref<BitmapData> _logoData;
    Ref<Sprite> _borderBg;
    Ref<panelkit_old::VxBitmap> _logoBg;
    Ref<panelkit_old::VxText> _classnameT;
    Ref<panelkit_old::VxText> _teacherT;
    Ref<panelkit_old::VxText> _priceT;
    Ref<Sprite> _studyBtn;
};

}  // namespace melvix::shell::playui

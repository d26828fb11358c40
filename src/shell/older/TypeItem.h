#pragma once

#include "panelkit_old/VxText.h"
#include "shell/controls/LayoutScreen.h"

namespace melvix::shell::playui {

/// One tag of the category panel. It reports 203 by 40 whatever size it is drawn at, and is the target of its clicks.
class TypeItem : public LayoutScreen {
public:
    TypeItem();

    void resize(int w, int h);
    const QString& lable() const { return _lable; }
    void setLable(const QString& text);
    bool selected() const { return _selected; }
    void setSelected(bool selected);
    void dispose() { removeFromParent(); }

    int id = 0;

protected:
    void created() override;

private:
    void showLable();

    QSize _size{203, 40};
    QString _lable;
    bool _selected = false;
    Ref<panelkit_core::Widget> _mirBg;
    Ref<panelkit_old::VxText> _nameT;
};

}  // namespace melvix::shell::playui

#pragma once

#include "panelkit/VxBitmap.h"
#include "panelkit/VxText.h"
#include "shell/controls/LayoutScreen.h"
#include "shell/records/OnlineData.h"

namespace melvix::shell {

/// The tile of one lesson or live class. A tap on it sends SELECT. Building one loads a layout, so tabs borrow them
/// from a pool.
class ClassViewBox : public LayoutScreen {
public:
    static constexpr int TYPE_RECORD = 0;
    static constexpr int TYPE_ONLINE = 1;

    static Ref<ClassViewBox> borrowObject();
    /// Disposes the tile; one that is in the pool already stays there once.
    static void returnObject(const Ref<ClassViewBox>& tile);

    ClassViewBox();

    /// Set `type` first: it chooses the picture.
    const Ref<OnlineData>& data() const { return _data; }
    void setData(Ref<OnlineData> record);
    bool recommend() const { return _recommend; }
    void setRecommend(bool recommend);

    void addEventListener(EventName type, Listener listener) override;
    void removeMe() { removeFromParent(); }
    /// Detaches the tile, empties it and drops all who listen for SELECT.
    void dispose();
    /// The same, for good.
    void unsetup();

    int type = TYPE_RECORD;
    QString password;  ///< typed for a live class

protected:
    void created() override;

private:
    void built();
    void showData();

    Ref<OnlineData> _data;
    bool _recommend = false;
    bool _loaded = false;
    bool _pooled = false;
    double _flyX = 0;
    double _flyY = 0;
    Object _borrower;  ///< stands for all who listen for SELECT
    Ref<panelkit::VxBitmap> _logoImg;
    Ref<panelkit::VxBitmap> _recommendLogo;
    Ref<panelkit::VxText> _titleT;
    Ref<panelkit::VxText> _nicknameT;
};

}  // namespace melvix::shell

#pragma once

#include "panelkit_core/layout/LayoutHost.h"
#include "platform/core/Xml.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "support/StageTest.h"

MELVIX_PRINT_THROUGH_QDEBUG(QPoint)

namespace melvix::test {

/// A layout host whose bindings a test can make.
class TestHost : public Sprite, public panelkit_core::LayoutHost {
public:
    explicit TestHost(double width = 0, double height = 0) : LayoutHost(width, height) {}

    using LayoutHost::_drag_switch;
    using LayoutHost::bindField;
    using LayoutHost::bindFly;
    using LayoutHost::bindHandler;

    QString childNames() const {
        QStringList names;
        for (const auto& child : children()) names << child->name();
        return names.join(u' ');
    }
};

/// A stage with a folder for skins and layouts. In the pictures made here, each pixel's colour is its own position.
class KitTest : public StageTest {
public:
    KitTest() : StageTest(920, 650) {}

    static Ref<BitmapData> picture(int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) image.setPixel(x, y, qRgb(x, y, MARK));
        }
        return make<BitmapData>(image);
    }

    /// Which pixel of its picture the stage shows at a point; `NOTHING` where none is drawn.
    QPoint sourceAt(int x, int y) {
        const Rgb color = pixel(x, y);
        return qBlue(color) == MARK ? QPoint(qRed(color), qGreen(color)) : NOTHING;
    }

    /// Whether the stage shows, all over `size`, the pixels that `expected` names.
    testing::AssertionResult shows(QSize size, const std::function<QPoint(int x, int y)>& expected) {
        for (int y = 0; y <= size.height(); ++y) {
            for (int x = 0; x <= size.width(); ++x) {
                const QPoint wanted = x < size.width() && y < size.height() ? expected(x, y) : NOTHING;
                if (sourceAt(x, y) == wanted) continue;
                return testing::AssertionFailure()
                       << "at " << x << ',' << y << ": " << testing::PrintToString(sourceAt(x, y)) << " in place of "
                       << testing::PrintToString(wanted);
            }
        }
        return testing::AssertionSuccess();
    }

    /// The loaders pool by path, so each test has a folder of its own. In a file's text, "$/" stands for it.
    QString path(const QString& name) const { return _folder + name; }
    QString file(const QString& name, QString text) const {
        putFile(path(name), text.replace("$/", _folder).toUtf8());
        return path(name);
    }
    QString skin(const QString& name, int width, int height) const {
        picture(width, height)->image().save(file(name, {}));
        return path(name);
    }
    Xml element(QString text) const { return *Xml::parse(text.replace("$/", _folder)); }

    /// Adds to `events` each time that `source` sends `type`.
    template <class E>
    void note(EventDispatcher& source, EventType<E> type) {
        source.on(type, &owner, [this, type] { events << type.text(); });
    }
    QString takeEvents() { return std::exchange(events, {}).join(u' '); }

    template <class T, class... Arguments>
    Ref<T> add(Arguments&&... arguments) {
        return stage->emplaceChild<T>(std::forward<Arguments>(arguments)...);
    }
    static Ref<Sprite> block(double width, double height) {
        const auto sprite = make<Sprite>();
        sprite->graphics().beginFill(0).drawRect(0, 0, width, height);
        return sprite;
    }
    static QSizeF sizeOf(const Ref<DisplayObject>& object) { return {object->width(), object->height()}; }

    static constexpr QPoint NOTHING{-1, -1};
    static constexpr QPointF OUTSIDE{900, 600};
    QStringList events;

private:
    static constexpr int MARK = 0x40;
    static inline int _tests = 0;

    QString _folder = scratchPath(QString("kit%1").arg(++_tests)) + u'/';
};

}  // namespace melvix::test

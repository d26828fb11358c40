#pragma once

#include <QImage>

#include "support/ChildProcess.h"

namespace melvix::test {

/// An X server of its own, and a user at it. Points are on the 750 by 1250 stage of the attached window.
class VirtualDisplay {
public:
    explicit VirtualDisplay(QSize size = {1280, 1000});

    /// For the programs that are to show here.
    ChildProcess::Environment environment() const;
    /// Waits for the window of that title and gives it the keyboard.
    [[nodiscard]] bool attach(const QString& title);
    QSize windowSize() { return windowArea().size(); }
    /// The attached window, at the top left.
    void resize(QSize size);

    void click(QPointF point);
    void drag(QPointF from, QPointF to);
    void type(const QString& text);
    /// By its X name: "Escape", "ctrl+a".
    void key(const QString& name);
    /// Of the attached window.
    QImage screenshot();
    /// Of the whole display, at a position in its pixels.
    QRgb pixel(QPoint position) const;

private:
    QString xdotool(const QStringList& arguments);
    QRect windowArea();
    QStringList moveTo(QPointF point, QSize window) const;

    QString _folder;
    ChildProcess _server;
    QString _name;
    QString _window;
};

}  // namespace melvix::test

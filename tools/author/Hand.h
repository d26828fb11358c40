#pragma once

#include <QJsonObject>
#include <QPolygonF>

namespace melvix::author {

/// A teacher's handwriting: the strokes of characters, in writing order.
class Hand {
public:
    /// Adds the characters of a file in the form of the stroke library's.
    void learn(const QString& file);

    /// The strokes of a line of text whose top left corner is `at`.
    QList<QPolygonF> write(const QString& text, QPointF at, double size) const;
    /// How long the stroke-order animation of a character takes.
    int animationMs(QChar character) const;

private:
    QStringList pathsOf(QChar character) const;

    QJsonObject _characters;
};

}  // namespace melvix::author

#pragma once

#include <QLineF>
#include <QString>

namespace melvix::author {

/// One page in the school's design, 920 by 600: a heading with the lesson's cover beside it, and a free body.
class Slide {
public:
    /// `cover` is a PNG, or empty.
    Slide(QString heading, QString byline, QByteArray cover);

    QLineF headingUnderline() const;
    /// Adds the next numbered line, and says where to underline it.
    QLineF addPoint(const QString& text);
    void addSvg(const QString& fragment) { _body += fragment; }

    QByteArray png() const;

private:
    QString _heading;
    QString _byline;
    QByteArray _cover;
    QString _body;
    int _points = 0;
};

}  // namespace melvix::author

/*
 * Collects a page as SVG text and turns it into a picture only in `png`. The underlines are
 * returned in page coordinates and are not part of the picture, so that the caller can draw them
 * by hand. Body parts are painted in the order they were added, and added fragments go in
 * unescaped, so they must be valid SVG.
 */
#include "author/Slide.h"

#include "author/Files.h"

namespace melvix::author {
namespace {

/// More pixels than the board has in a window on a desktop.
constexpr double ZOOM = 1.5;
constexpr QPointF HEADING_AT{60, 92};
constexpr double HEADING_SIZE = 44;
constexpr QPointF FIRST_POINT_AT{126, 270};
constexpr double POINT_SIZE = 32;
constexpr double POINT_PITCH = 110;
constexpr double UNDERLINE_GAP = 16;

constexpr auto PAGE = R"(<svg xmlns="http://www.w3.org/2000/svg" width="920" height="600"
    font-family="Noto Sans CJK SC" font-size="28" fill="#222222">
  <rect width="920" height="600" fill="#FFFFFF"/><rect width="920" height="168" fill="#F1F1F1"/>
  <rect y="50" width="14" height="96" fill="#1E7BE6"/>
  <text x="60" y="142" font-size="22" fill="#777777">%1</text>%2</svg>)";
// The delimiter x is needed, because the text itself contains a bracket followed by a quote, which
// would end a plain raw string.
constexpr auto COVER = R"x(<clipPath id="card"><rect x="600" y="37" width="260" height="94" rx="12"/></clipPath>
  <image x="600" y="37" width="260" height="94" clip-path="url(#card)" href="data:image/png;base64,%1"/>)x";
constexpr auto NUMBER = R"x(<g transform="translate(82 %1)"><circle cy="-12" r="22" fill="#1E7BE6"/>
  <text y="-3" font-size="26" font-weight="bold" fill="#FFFFFF" text-anchor="middle">%2</text></g>)x";

// The text is filled in last, so a "%1" within it stays as it is.
QString textAt(QPointF at, double size, const QString& weight, const QString& text) {
    return QString(R"(<text x="%1" y="%2" font-size="%3" font-weight="%4">%5</text>)")
        .arg(at.x())
        .arg(at.y())
        .arg(size)
        .arg(weight, text.toHtmlEscaped());
}

/// By a guess at the text's width, which is as near as a hand would come.
QLineF underline(QPointF at, double size, const QString& text) {
    constexpr char16_t FIRST_WIDE = 0x2190;
    double ems = 0;
    // "AB 中" counts 0.55 + 0.55 + 0.25 + 1 = 2.35 ems, which is 75.2 pixels at size 32.
    for (const QChar character : text) ems += character.unicode() >= FIRST_WIDE ? 1 : character == ' ' ? 0.25 : 0.55;
    return QLineF(0, 0, ems * size, 0).translated(at + QPointF(0, UNDERLINE_GAP));
}

}  // namespace

Slide::Slide(QString heading, QString byline, QByteArray cover)
    : _heading(std::move(heading)), _byline(std::move(byline)), _cover(std::move(cover)) {}

QLineF Slide::headingUnderline() const {
    return underline(HEADING_AT, HEADING_SIZE, _heading);
}

QLineF Slide::addPoint(const QString& text) {
    // The place uses the count before the increment and the label the one after: the third point
    // stands at y 270 + 220 = 490 and is numbered 3. A fourth would have its baseline on the
    // page's lower edge.
    const QPointF at = FIRST_POINT_AT + QPointF(0, POINT_PITCH * _points++);
    _body += QString(NUMBER).arg(at.y()).arg(_points) + textAt(at, POINT_SIZE, "normal", text);
    return underline(at, POINT_SIZE, text);
}

QByteArray Slide::png() const {
    const QString cover = _cover.isEmpty() ? QString() : QString(COVER).arg(_cover.toBase64());
    const QString content = textAt(HEADING_AT, HEADING_SIZE, "bold", _heading) + cover + _body;
    // Both go in with one call. With two, a "%2" in the byline would be taken for the place of the
    // content.
    return rasterize(QString(PAGE).arg(_byline.toHtmlEscaped(), content).toUtf8(), ZOOM);
}

}  // namespace melvix::author

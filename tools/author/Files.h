#pragma once

#include <QJsonValue>
#include <QStringList>

/// What the author needs of the system. It is a build step, so every failure throws `Error` and ends it.
namespace melvix::author {

QByteArray read(const QString& path);
QJsonValue readJson(const QString& path);
void write(const QString& path, const QByteArray& bytes);
/// Runs a program to its end, and gives its output.
QByteArray run(const QString& program, const QStringList& arguments, const QByteArray& input = {});
/// An SVG drawing as PNG.
QByteArray rasterize(const QByteArray& svg, double zoom);

}  // namespace melvix::author

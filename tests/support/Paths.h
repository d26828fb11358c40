#pragma once

#include <QByteArray>
#include <QString>

namespace melvix::test {

QString sourcePath(const QString& relative);
/// A file of tests/data.
QString dataPath(const QString& relative);
/// A program or installed file in the build's bin folder.
QString binPath(const QString& relative);
/// A place in this test process's own folder, which is removed at its end. The XDG folders lie there too.
QString scratchPath(const QString& relative = {});
/// A place that outlives the test, for pictures to look at: test-output in the build folder.
QString outputPath(const QString& relative);

/// Both throw when they fail. Writing makes the folders on the way.
QByteArray fileBytes(const QString& path);
void putFile(const QString& path, const QByteArray& bytes);

}  // namespace melvix::test

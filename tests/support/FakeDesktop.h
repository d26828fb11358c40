#pragma once

#include <QMap>
#include <QStringList>

#include "platform/io/FileDialog.h"

namespace melvix::test {

/// Stands in for the file dialogs, the browser and the keyring while it exists.
class FakeDesktop {
public:
    FakeDesktop();
    FakeDesktop(const FakeDesktop&) = delete;
    ~FakeDesktop();

    bool hasOpenDialog() const { return bool(_chosen); }
    /// Answers the open dialog, and throws when there is none. Its caller hears of it when the clock next moves.
    void choose(const QString& path);
    void decline() { choose({}); }

    std::vector<FileDialog> dialogs;  ///< all shown so far
    QStringList browsed;
    QMap<QString, QString> secrets;
    bool hasKeyring = true;

private:
    FileDialog::Chosen _chosen;
};

}  // namespace melvix::test

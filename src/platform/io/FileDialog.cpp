#include "platform/io/FileDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLibraryInfo>
#include <QStandardPaths>
#include <QTranslator>

#include <mutex>

#include "platform/core/Clock.h"
#include "platform/io/Files.h"

namespace melvix::platform {
namespace {

using Kind = FileDialog::Kind;

FileDialog::Presenter standIn;

QString usualFolder(Kind kind) {
    const auto place = kind == Kind::Photo  ? QStandardPaths::PicturesLocation
                       : kind == Kind::Save ? QStandardPaths::DownloadLocation
                                            : QStandardPaths::HomeLocation;
    const QString folder = QStandardPaths::writableLocation(place);
    // The system may name a folder that does not exist; home serves then.
    return folderExists(folder) ? folder : QDir::homePath();
}

QStringList nameFilters(const std::vector<FileFilter>& filters) {
    QStringList lines;
    // Turns "图像" with "*.jpg;*.png" into "图像 (*.jpg *.png)", the form Qt parses. The pair is
    // copied because `replace` edits in place.
    for (auto [description, patterns] : filters) lines << description + " (" + patterns.replace(';', ' ') + ')';
    return lines;
}

/// Qt's own dialog serves where the desktop offers none, and is to speak the application's language.
void translateQt() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // When the translation is missing, Qt's texts stay as they are.
    if (translator->load("qtbase_zh_CN", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    }
}

void present(const FileDialog& request, FileDialog::Chosen chosen) {
    static std::once_flag translated;
    std::call_once(translated, translateQt);

    auto* dialog = new QFileDialog(nullptr, request.title, request.folder);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // Otherwise closing the dialog could end the application when no other window is open.
    dialog->setAttribute(Qt::WA_QuitOnClose, false);
    dialog->setWindowModality(Qt::ApplicationModal);
    if (!request.filters.empty()) dialog->setNameFilters(nameFilters(request.filters));
    if (request.kind == Kind::Save) {
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->selectFile(request.proposedName);
    } else if (request.kind == Kind::Folder) {
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog->setFileMode(QFileDialog::ExistingFile);
    }
    QObject::connect(dialog, &QDialog::finished, dialog, [dialog, chosen = std::move(chosen)](int result) {
        // `finished` comes for a declined dialog too, which gives the empty text; the dialog is
        // deleted only afterwards.
        chosen(result == QDialog::Accepted ? dialog->selectedFiles().value(0) : QString());
    });
    dialog->show();
}

}  // namespace

void FileDialog::show(const Object* owner, Chosen chosen) const {
    FileDialog request = *this;
    // Keeps what follows the last slash of either kind: "a\b/c.txt" becomes "c.txt", and a name
    // ending in a slash becomes empty.
    request.proposedName = QString(proposedName).replace('\\', '/').section('/', -1);
    if (folder.isEmpty()) request.folder = usualFolder(kind);
    if (kind == Kind::Photo && filters.empty()) request.filters = {{"图像", "*.jpg;*.jpeg;*.png;*.gif"}};

    const auto answer = owner->guard([owner, chosen = std::move(chosen)](const QString& path) {
        callLater(owner, [chosen, path] { chosen(path); });
    });
    standIn ? standIn(request, answer) : present(request, answer);
}

void FileDialog::setPresenter(Presenter presenter) {
    standIn = std::move(presenter);
}

}  // namespace melvix::platform

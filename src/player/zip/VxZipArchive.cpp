/*
 * Packs folders into ZIP archives and unpacks archives into folders. Jobs leave `_queue` one after
 * another; one without a folder stops the loop for its dialogs, and `endJob` takes it up again.
 * `_zip` is the archive at work, and `_zipIsCallers` tells `pack` to add to its present content
 * instead of reading the target file. A failure goes out as an ERROR event and the end as the
 * `_complete` callback; the `self` references keep the object alive should a handler let go of it.
 */
#include "player/zip/VxZipArchive.h"

#include <QDir>

#include "platform/core/Log.h"
#include "platform/io/FileDialog.h"
#include "platform/io/Files.h"
#include "platform/io/Folders.h"

namespace melvix::player {
namespace {

/// Whether `path` is `base` or lies below it.
bool isWithin(const QString& path, const QString& base) {
    return path.startsWith(base) && (base.endsWith('/') || path.size() == base.size() || path[base.size()] == '/');
}

Result<> unpack(const ZipFile& entry, const QString& folder) {
    const auto path = pathWithin(folder, entry.name());
    if (!path) return path.failure();
    if (entry.isDirectory()) return makeFolder(*path);
    if (entry.encrypted()) return Failure{entry.name() + " is encrypted"};
    // Only a file that is there needs the slow, safe way of writing.
    if (fileExists(*path)) return writeFile(*path, entry.data());

    const auto written = appendToFile(*path, entry.data());
    // A file that was not there before and exists after a failed write is a partial one from this
    // call.
    if (!written && fileExists(*path)) (void)removeFile(*path);
    return written;
}

}  // namespace

void VxZipArchive::newZip() {
    _zip ? _zip->clear() : void(_zip = make<ZipArchive>());
    _zipIsCallers = true;
}

void VxZipArchive::delZip() {
    if (const auto zip = std::exchange(_zip, nullptr)) zip->clear();
    _zipIsCallers = false;
}

void VxZipArchive::add2zip(const QString& fileURL, const QString& zipURL) {
    _queue.push_back({fileURL, zipURL.contains(fix) ? zipURL : zipURL + fix});
}

void VxZipArchive::startload() {
    if (std::exchange(_busy, false)) return complete();
    loadList();
}

void VxZipArchive::loadList() {
    const auto self = refOf(this);
    while (!_queue.empty()) {
        const Job job = _queue.front();
        // Taken off before the work, so a handler that calls back into the list cannot run the
        // same job twice.
        _queue.pop_front();
        _zipIsCallers = false;
        if (job.folder.isEmpty()) return askForJob();
        report(pack(job));
    }
    complete();
}

void VxZipArchive::write(const QString& fileURL, const QString& zipURL) {
    if (fileURL.isEmpty()) return askForJob();
    // A folder without an archive path does nothing and does not call back.
    if (!zipURL.isEmpty()) endJob(pack({fileURL, zipURL}));
}

void VxZipArchive::askForJob() {
    _busy = true;
    const Failure declined{"no folder or archive was chosen"};
    const FileDialog source{
        .kind = FileDialog::Kind::Folder, .title = "Select target directory", .folder = installedRoot()};
    source.show(this, [=, this](const QString& folder) {
        if (folder.isEmpty()) return endJob(declined);
        const FileDialog target{.kind = FileDialog::Kind::Save, .title = "Save ZIP file", .folder = installedRoot()};
        target.show(this, [=, this](const QString& archive) {
            // The user has agreed to replace a file of that name.
            if (!_zipIsCallers) newZip();
            endJob(archive.isEmpty() ? declined : pack({folder, archive}));
        });
    });
}

void VxZipArchive::endJob(const Result<>& outcome) {
    const auto self = refOf(this);
    _busy = false;
    report(outcome);
    loadList();
}

Result<> VxZipArchive::pack(const Job& job) {
    // Spent by one job, whatever its outcome, so the next one reads its own archive.
    const bool callers = std::exchange(_zipIsCallers, false);
    if (!QDir::isAbsolutePath(job.folder) || !QDir::isAbsolutePath(job.archive))
        return Failure{"a path is not absolute"};
    _zipPath = QDir::cleanPath(job.archive);
    if (const auto ready = callers ? Result<>() : takeUpArchive(_zipPath); !ready) return ready;

    // Cutting `publicURL` from a path that does not begin with it would leave nonsense, and names that collide.
    const QString folder = QDir::cleanPath(job.folder);
    // A folder "/a/b/lesson" outside `publicURL` gets the base "/a/b", so its file "x.txt" is
    // packed as "lesson/x.txt".
    const QString base = isWithin(folder, publicURL) ? publicURL : folder.section('/', 0, -2);
    if (const auto added = configfile(folder, base); !added) return added;
    return saveZip(_zipPath);
}

Result<> VxZipArchive::takeUpArchive(const QString& path) {
    _zip = make<ZipArchive>(path);
    // An archive that exists is read in, so packing adds to it. One that cannot be read fails the
    // job before anything is written over it.
    if (!fileExists(path)) return {};
    const auto bytes = readFile(path, limits::MAX_INFLATED_BYTES);
    return bytes ? parse(*bytes) : bytes.failure();
}

Result<> VxZipArchive::parse(const QByteArray& data) {
    Result<> outcome;
    const Object listening;
    // The archive tells of errors by event. The handler writes to a local, so it must not outlast
    // this call; `listening` ends with it.
    _zip->on(ZipEvent::ERROR, &listening, [&](ZipEvent& event) { outcome = Failure{event.message.toString()}; });
    _zip->open(data);
    return outcome;
}

Result<> VxZipArchive::configfile(const QString& path, const QString& base) {
    // The archive may lie inside the folder being packed and must not take itself in. Both paths
    // were cleaned in `pack`, so they can be compared.
    if (path == _zipPath) return {};
    if (!folderExists(path)) {
        const auto bytes = readFile(path, limits::MAX_INFLATED_BYTES);
        if (!bytes) return bytes.failure();
        // Relative names, so that other tools unpack them where they are asked to.
        const QString name = path.sliced(base.size());
        _zip->addFileFromBytes(name.startsWith('/') ? name.sliced(1) : name, *bytes);
        return {};
    }
    const auto entries = listFolder(path);
    if (!entries) return entries.failure();
    for (const FolderEntry& entry : *entries) {
        if (entry.isFolder && entry.isLink) continue;  // it may lead in a circle
        if (const auto added = configfile(entry.path, base); !added) return added;
    }
    return {};
}

Result<> VxZipArchive::saveZip(const QString& path) {
    Failure failure{"there is no file to pack"};
    const Object listening;
    _zip->on(ZipEvent::ERROR, &listening, [&](ZipEvent& event) { failure = {event.message.toString()}; });
    const auto bytes = _zip->output();
    // Without output the target file is left as it was.
    return bytes ? writeFile(path, *bytes) : failure;
}

void VxZipArchive::open(const QString& fileURL, const QByteArray& data, bool autoprocess) {
    const auto self = refOf(this);
    _zip = make<ZipArchive>();
    _zipIsCallers = false;
    if (data.isEmpty()) return complete();
    // Data that cannot be parsed ends with the ERROR event alone, without the callback.
    if (const auto parsed = parse(data); !parsed) return report(parsed);

    if (!autoprocess) {
        // Makes `pack` add the files to the archive just read, rather than to what lies at
        // `_zipPath`.
        _zipIsCallers = true;
        return endJob(pack({fileURL, _zipPath}));
    }
    const auto unpacked = processZip(fileURL);
    unpacked ? complete() : report(unpacked);
}

Result<> VxZipArchive::processZip(const QString& folder) {
    if (!QDir::isAbsolutePath(folder)) return Failure{"a path is not absolute"};
    if (const auto made = makeFolder(folder); !made) return made;
    // Held here, because a handler of ERROR may replace `_zip`. An entry that fails is reported
    // and the others still come out, so the result is a success all the same.
    const auto zip = _zip;
    for (int index = 0; index < zip->numFiles(); ++index) report(unpack(*zip->getFileAt(index), folder));
    return {};
}

void VxZipArchive::deleteZip(const QString& zipURL) {
    const auto self = refOf(this);
    // A file that is not there is no error, and the callback follows even a failed removal.
    if (fileExists(zipURL)) report(removeFile(zipURL));
    complete();
}

void VxZipArchive::report(const Result<>& outcome) {
    if (outcome) return;
    debugLog("VxZipArchive", outcome.error());
    dispatchEvent(ZipEvent(ZipEvent::ERROR, outcome.error()));
}

void VxZipArchive::complete() {
    // A copy runs, so the callback may replace or clear `_complete` meanwhile.
    if (const Action callback = _complete) callback();
}

}  // namespace melvix::player

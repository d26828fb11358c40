#pragma once

#include <deque>

#include "platform/core/Result.h"
#include "platform/io/Urls.h"
#include "player/zip/ZipArchive.h"

namespace melvix::player {

/// Packs folders into archive files, one job after another, and unpacks archives into folders. All paths are
/// absolute. What goes wrong is sent as `ZipEvent::ERROR`, and the queue goes on.
class VxZipArchive : public EventDispatcher {
public:
    static inline const QString fix = ".daruz";

    /// `callback` runs when the queue is done, after an unpacking and after a deletion.
    explicit VxZipArchive(Action callback = {}) : _complete(std::move(callback)) {}
    void setComplete(Action callback) { _complete = std::move(callback); }

    /// The archive in memory, or null.
    const Ref<ZipArchive>& Zip() const { return _zip; }
    /// Makes it an empty one, which the caller may fill: the next `write` adds to it, in place of the file's content.
    void newZip();
    void delZip();

    /// Queues a job. The archive's name gets `fix` unless it has it anywhere; an archive that exists is added to.
    void add2zip(const QString& fileURL = {}, const QString& zipURL = {});
    void startload();
    /// One job at once. Without a folder, the user is asked for it and for the archive.
    void write(const QString& fileURL = {}, const QString& zipURL = {});
    /// Unpacks `data` into the folder `fileURL`, and never outside it. Without `autoprocess` it adds that folder to
    /// `data` instead, and saves the whole as the archive of the last job.
    void open(const QString& fileURL, const QByteArray& data, bool autoprocess = true);
    void deleteZip(const QString& zipURL = {});

    /// What is cut from the front of a file's path to make its name in the archive.
    QString publicURL = installedRoot();

private:
    struct Job {
        QString folder;
        QString archive;
    };

    void loadList();
    void askForJob();
    void endJob(const Result<>& outcome);
    Result<> pack(const Job& job);
    Result<> takeUpArchive(const QString& path);
    Result<> parse(const QByteArray& data);
    /// Adds the file, or all files below the folder. `base` is cut from the front of their paths.
    Result<> configfile(const QString& path, const QString& base);
    Result<> saveZip(const QString& path);
    Result<> processZip(const QString& folder);
    void report(const Result<>& outcome);
    void complete();

    Action _complete;
    Ref<ZipArchive> _zip;
    bool _zipIsCallers = false;  ///< it is for the next `write`, and not left from earlier work
    std::deque<Job> _queue;
    QString _zipPath;
    bool _busy = false;
};

}  // namespace melvix::player

#pragma once

#include <QHash>

#include "platform/core/EventDispatcher.h"
#include "player/zip/ZipConstants.h"
#include "player/zip/ZipEvent.h"
#include "player/zip/ZipFile.h"

namespace melvix::platform {
class DisplayObject;
}

namespace melvix::player {

/// A ZIP archive, wholly in memory. Failures arrive as `ZipEvent::ERROR`.
class ZipArchive : public EventDispatcher {
public:
    explicit ZipArchive(QString name = {}, QString encoding = UTF_8)
        : name(std::move(name)), encoding(std::move(encoding)) {}

    /// Both add the entries that they read, and end in INIT or ERROR; those read before an error stay.
    void load(const QString& url);
    /// Its event comes inside the call. False, and no event, for no bytes.
    bool open(const QByteArray& data);
    /// Nothing for an archive without entries, and after an ERROR for one that the format cannot hold.
    std::optional<QByteArray> output(int method = ZipConstants::DEFLATED);

    /// Each puts the entry before `index`, or last when that is no position in the list.
    Ref<ZipFile> addFile(const Ref<ZipFile>& file, int index = -1);
    /// A name that is in use is an ERROR, and added all the same.
    Ref<ZipFile> addFileFromBytes(const QString& name, const QByteArray& data, int index = -1);
    Ref<ZipFile> addFileFromString(const QString& name, const QString& content, int index = -1);

    int numFiles() const { return int(_list.size()); }
    Ref<ZipFile> getFileAt(int index) const { return _list.value(index); }
    /// The one added last under that name, until any entry of that name is removed.
    Ref<ZipFile> getFileByName(const QString& name) const { return _lookup.value(name); }
    /// Removes the first of that name.
    Ref<ZipFile> removeFileByName(const QString& name);
    Ref<ZipFile> removeFileAt(int index);
    void clear();

    /// Shows an entry as a picture or movie; code in it never runs.
    void getAsyncDisplayObject(const QString& name, std::function<void(const Ref<DisplayObject>&)> onLoad);

    QString toString() const;
    QString toComplexString() const;

    QString name;
    QString comment;   ///< read, but never written
    QString encoding;  ///< of the comment, and of the names that do not say that they are UTF-8

private:
    friend class ZipParser;

    void fail(const QString& message) { dispatchEvent(ZipEvent(ZipEvent::ERROR, message)); }

    QList<Ref<ZipFile>> _list;
    QHash<QString, Ref<ZipFile>> _lookup;
    QList<Ref<Object>> _loaders;  ///< of display content, while they work
};

}  // namespace melvix::player

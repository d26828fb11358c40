/*
 * Keeps the entries of an archive in an ordered list and a hash by name, and hands reading to
 * `ZipParser` and writing to `ZipSerializer`. Adding, removing and clearing touch both containers,
 * so position and name lead to the same entries. Errors go out as events through `fail`, which
 * does not stop the method that calls it.
 */
#include "player/zip/ZipArchive.h"

#include "platform/core/Clock.h"
#include "platform/movie/ContentLoader.h"
#include "player/zip/ZipParser.h"
#include "player/zip/ZipSerializer.h"

namespace melvix::player {
namespace {

/// The version of the format that brought DEFLATE.
constexpr int VERSION_2_0 = 20;

}  // namespace

void ZipArchive::load(const QString& url) {
    if (name.isEmpty()) name = url;
    ZipParser::loadZipFromFile(*this, url);
}

bool ZipArchive::open(const QByteArray& data) {
    if (!data.isEmpty()) ZipParser::loadZipFromBytes(*this, data);
    return !data.isEmpty();
}

std::optional<QByteArray> ZipArchive::output(int method) {
    if (_list.isEmpty()) return std::nullopt;
    // Serializing also sets the method, flag and compressed size of the entries it reaches, since
    // the list holds references to them.
    const auto bytes = ZipSerializer::serialize(*this, method);
    if (bytes) return *bytes;
    fail(bytes.error());
    return std::nullopt;
}

Ref<ZipFile> ZipArchive::addFile(const Ref<ZipFile>& file, int index) {
    if (!file) return nullptr;
    // With three entries, index 1 lands before the second, while -1 and 3 both append.
    _list.insert(index >= 0 && index < numFiles() ? index : numFiles(), file);
    return _lookup[file->name()] = file;
}

Ref<ZipFile> ZipArchive::addFileFromBytes(const QString& name, const QByteArray& data, int index) {
    // This reports and goes on: the list then holds both entries, and the lookup leads to the new
    // one.
    if (_lookup.contains(name)) fail("File: " + name + " already exists.");
    const auto file = make<ZipFile>(name);
    file->setData(data);
    file->setDate(Clock::dateTime());
    file->_version = VERSION_2_0;
    return addFile(file, index);
}

Ref<ZipFile> ZipArchive::addFileFromString(const QString& name, const QString& content, int index) {
    return addFileFromBytes(name, content.toUtf8(), index);
}

Ref<ZipFile> ZipArchive::removeFileByName(const QString& name) {
    if (!_lookup.contains(name)) return nullptr;
    return removeFileAt(int(std::ranges::find(_list, name, &ZipFile::name) - _list.begin()));
}

Ref<ZipFile> ZipArchive::removeFileAt(int index) {
    // An index outside the list gives null here, so nothing is removed.
    auto file = getFileAt(index);
    if (!file) return nullptr;
    _list.removeAt(index);
    _lookup.remove(file->name());
    return file;
}

void ZipArchive::clear() {
    _list.clear();
    _lookup.clear();
}

void ZipArchive::getAsyncDisplayObject(const QString& name, std::function<void(const Ref<DisplayObject>&)> onLoad) {
    const auto file = getFileByName(name);
    if (!file) return fail("Can't find file with name: " + name);

    const auto loader = make<ContentLoader>();
    // The list keeps the loader while it works, and whichever handler runs takes it out again.
    _loaders.append(loader);
    loader->on(Event::COMPLETE, this, [this, self = loader.get(), onLoad = std::move(onLoad)] {
        _loaders.removeOne(refOf(self));
        if (onLoad) onLoad(self->content());
    });
    loader->on(ErrorEvent::IO_ERROR, this, [this, self = loader.get()](ErrorEvent& event) {
        _loaders.removeOne(refOf(self));
        fail(event.text);
    });
    loader->loadBytes(file->data());
}

QString ZipArchive::toString() const {
    return QString("[ZipArchive name=\"%1\" files=%2]").arg(name, QString::number(numFiles()));
}

QString ZipArchive::toComplexString() const {
    QString text = toString() + '\r';
    for (int index = 0; index < numFiles(); ++index)
        text += QString("Index:%1 --> ").arg(index) + _list[index]->toString();
    return text;
}

}  // namespace melvix::player

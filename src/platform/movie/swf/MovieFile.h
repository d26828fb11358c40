#pragma once

#include <unordered_map>

#include "platform/core/Result.h"
#include "platform/movie/swf/Timeline.h"

namespace melvix::platform::swf {

struct MovieHeader {
    int version = 0;
    QRectF frame;
    double frameRate = 0;
    int frameCount = 0;
};

/// An inflated movie and the index of its definitions. Nothing is decoded until somebody asks for it.
class MovieFile {
public:
    /// Inflates only the first bytes.
    static Result<MovieHeader> readHeader(const QByteArray& bytes);
    /// A file that is cut or damaged after its first frame opens with the frames it has. Any thread may call this.
    static Result<Ref<const MovieFile>> open(const QByteArray& bytes);

    const MovieHeader& header() const { return _header; }
    const Timeline& timeline() const { return _timeline; }
    /// Invalid when the movie sets none.
    QColor background() const { return _background; }
    QByteArrayView jpegTables() const { return _jpegTables; }

    /// The tag that defines a character; one of no kind when there is none.
    Tag definition(CharacterId id) const;
    /// The tag that gives a font of the first version its name and character codes; empty when there is none.
    Tag fontInfo(CharacterId id) const;
    /// Those that a text field may ask for by name.
    const std::vector<CharacterId>& fonts() const { return _fonts; }

    /// A text of the movie, whose encoding depends on the version.
    QString decodeText(QByteArrayView bytes) const;

private:
    void index(const Tag& tag);

    QByteArray _body;
    MovieHeader _header;
    Timeline _timeline;
    QColor _background;
    QByteArrayView _jpegTables;
    std::unordered_map<CharacterId, Tag> _definitions;
    std::unordered_map<CharacterId, Tag> _fontInfos;
    std::vector<CharacterId> _fonts;
};

}  // namespace melvix::platform::swf

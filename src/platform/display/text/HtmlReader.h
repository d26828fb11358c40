#pragma once

#include <QHash>

#include "platform/display/text/RichText.h"

namespace melvix::platform {

/// Reads the few HTML tags that text fields know. It never fails: what it does not understand is dropped or stays text.
class HtmlReader {
public:
    HtmlReader(const TextFormat& base, bool breakLines) : _open{{{}, base}}, _breakLines(breakLines) {}

    RichText read(const QString& html);

private:
    struct Element {
        QString name;
        TextFormat format;
    };

    void addText(QStringView escaped);
    void openTag(const QString& name, const QHash<QString, QString>& attributes);
    void closeTag(const QString& name);

    std::vector<Element> _open;
    bool _breakLines;
    bool _paragraphEnded = false;
    RichText _text;
};

}  // namespace melvix::platform

#pragma once

#include <vector>

#include "platform/display/text/TextFormat.h"

namespace melvix::platform {

/// A text in which every character has a format.
class RichText {
public:
    struct Run {
        int begin;
        int end;
        TextFormat format;

        bool operator==(const Run&) const = default;
    };

    RichText() = default;
    RichText(const QString& text, const TextFormat& format) { append(text, format); }
    static RichText fromHtml(const QString& html, const TextFormat& base, bool breakLines);

    const QString& plain() const { return _plain; }
    int length() const { return int(_plain.size()); }
    const std::vector<Run>& runs() const { return _runs; }
    /// That of the nearest character, or `fallback` for an empty text.
    const TextFormat& formatAt(int index, const TextFormat& fallback) const;
    QString toHtml() const;

    void append(QString text, const TextFormat& format);
    void replace(int begin, int end, const QString& text, const TextFormat& format);
    void applyFormat(const TextFormat& format, int begin, int end);

    bool operator==(const RichText&) const = default;

private:
    void appendPart(const RichText& source, int begin, int end, const TextFormat& overlay = {});

    QString _plain;
    std::vector<Run> _runs;
};

}  // namespace melvix::platform

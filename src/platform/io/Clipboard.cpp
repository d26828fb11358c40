/*
 * Maps each format to its part of a QMimeData and back, and keeps what this application has put on
 * the clipboard together across several calls. The clipboard owns the object it is given and
 * deletes it when another replaces it, so setting data builds a new object and copies over what
 * the last one held, if that is still the current one.
 */
#include "platform/io/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPointer>
#include <QUrl>

namespace melvix::platform {
namespace {

using Format = Clipboard::Format;

constexpr std::array ALL_FORMATS{Format::Bitmap, Format::Html, Format::Text, Format::Url, Format::RichText};
constexpr auto RTF = "text/rtf";

QVariant read(const QMimeData& held, Format format) {
    switch (format) {
        case Format::Bitmap: return held.hasImage() ? held.imageData() : QVariant();
        case Format::Html: return held.hasHtml() ? held.html() : QVariant();
        // hasText would also be true for URLs alone, and Text would then be listed without having
        // been put there.
        case Format::Text: return held.hasFormat("text/plain") ? held.text() : QVariant();
        case Format::Url: return held.hasUrls() ? held.urls().value(0).toString() : QVariant();
        case Format::RichText: return held.hasFormat(RTF) ? held.data(RTF) : QVariant();
    }
    return {};
}

void write(QMimeData& held, Format format, const QVariant& data) {
    switch (format) {
        case Format::Bitmap: return held.setImageData(data);
        case Format::Html: return held.setHtml(data.toString());
        case Format::Text: return held.setText(data.toString());
        case Format::Url: return held.setUrls({QUrl(data.toString())});
        case Format::RichText: return held.setData(RTF, data.toByteArray());
    }
}

}  // namespace

std::vector<Format> Clipboard::formats() {
    std::vector<Format> present;
    std::ranges::copy_if(ALL_FORMATS, std::back_inserter(present),
                         [](Format format) { return data(format).isValid(); });
    return present;
}

QVariant Clipboard::data(Format format) {
    const QMimeData* held = QGuiApplication::clipboard()->mimeData();
    return held ? read(*held, format) : QVariant();
}

bool Clipboard::setData(Format format, const QVariant& data) {
    if (format == Format::Bitmap ? data.value<QImage>().isNull() : !data.canConvert<QString>()) return false;

    // Becomes null when the clipboard deletes the object, so a later one at the same address is
    // not mistaken for it.
    static QPointer<QMimeData> ours;
    auto* next = new QMimeData;
    if (ours && ours == QGuiApplication::clipboard()->mimeData()) {
        for (const Format kept : formats()) write(*next, kept, read(*ours, kept));
    }
    // Written after the kept formats, so it replaces an older value of its own: setting Text, Html
    // and Text again leaves the Html and the second Text.
    write(*next, format, data);
    ours = next;
    QGuiApplication::clipboard()->setMimeData(next);
    return true;
}

void Clipboard::clear() {
    QGuiApplication::clipboard()->clear();
}

}  // namespace melvix::platform

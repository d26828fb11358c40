#pragma once

#include "net/Callback.h"
#include "platform/display/Stage.h"
#include "platform/io/Clipboard.h"

namespace melvix::shell {

/// The system's clipboard, and key chords typed on the stage.
class MyClipboard {
public:
    static constexpr auto BITMAP = Clipboard::Format::Bitmap;
    static constexpr auto HTML = Clipboard::Format::Html;
    static constexpr auto TEXT = Clipboard::Format::Text;
    static constexpr auto URL = Clipboard::Format::Url;
    static constexpr auto RICH = Clipboard::Format::RichText;

    /// Takes nothing, or the chord.
    using ChordCallback = net::Callback<const QString&>;

    /// Chords are heard on the stage set last, from the first chord on.
    static Stage* stage();
    static void setStage(Stage* stage);

    static std::vector<Clipboard::Format> formats() { return Clipboard::formats(); }
    static bool setData(Clipboard::Format format, const QVariant& data) { return Clipboard::setData(format, data); }
    static QVariant getData(Clipboard::Format format) { return Clipboard::data(format); }

    /// `chord` is lower-case key names joined by "+". It fires each time all its keys have gone down anew.
    /// Gives its index in the list, or -1 for an empty chord.
    static int addKeyboardEventListener(const ChordCallback& callback = {}, const QString& chord = "ctrl+c");
    /// Later chords move down by one.
    static void removeKeyboardEventListener(int index);
    /// Stops listening and forgets the stage; the chords stay.
    static void dispose();
};

}  // namespace melvix::shell

#pragma once

#include <QStringList>

#include "platform/io/NativeProcess.h"

namespace melvix::player {

/// Has the `ffmpeg` program turn a video file into an FLV file. It sends CHANGE whenever the program reports, and
/// COMPLETE when it has ended, well or not.
class Convert2FLV : public EventDispatcher {
public:
    Convert2FLV();

    void setExecutable(const QString& file) { _executable = file; }
    /// Options, each followed by its value, which may be empty. One that is set already keeps its place.
    void setParams(const QStringList& args);
    const QStringList& arguments() const { return _arguments; }

    /// These two are always files, whatever their names look like.
    void setSource(const QString& value) { setParams({"-i", asFile(value)}); }
    void setTarget(const QString& value) { setParams({asFile(value)}); }
    void setPixels(const QString& value) { setParams({"-s", value}); }
    void setFrame(const QString& value) { setParams({"-r", value}); }
    void setForm(const QString& value) { setParams({"-f", value}); }
    void setCompressBit(const QString& value) { setParams({"-b", value}); }
    void setSoundChanle(const QString& value) { setParams({"-ac", value}); }
    void setSoundStyle(const QString& value) { setParams({"-ar", value}); }
    void setSoundBit(const QString& value) { setParams({"-ab", value}); }
    void setOverride() { setParams({"-y"}); }
    void setStartTime(const QString& value) { setParams({"-ss", value}); }
    void setInsistTime(const QString& value) { setParams({"-t", value}); }
    /// All between source and target, as a lesson's video needs it.
    void setAutoparams();

    /// Fails, and sends nothing, when the program cannot be started.
    Result<> start();
    /// The share that is done, in hundredths; 0 before the length is known, and again after the end.
    double schedule() const;
    /// Whether the last conversion went well.
    bool succeeded() const { return _process && _process->exitCode() == 0; }
    /// Kills a conversion that is running.
    void dispose();

private:
    static QString asFile(const QString& path);
    void presetSample();
    void onErrorData(TextEvent& event);
    void onExit();

    Ref<NativeProcess> _process = make<NativeProcess>();
    QString _executable;
    QStringList _arguments;
    QString _unfinishedLine;
    double _duration = 0;  ///< seconds
    double _time = 0;
};

}  // namespace melvix::player

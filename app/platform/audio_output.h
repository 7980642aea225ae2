#pragma once

#include <QUrl>

#include <functional>
#include <memory>

namespace orvia {

// One source at a time, played on this computer's audio output.
//
// The media framework behind it (Qt Multimedia, the sound server's client and a dozen codec
// libraries) sits in a module of its own beside the app library, loaded when the first local
// queue is played: most runs of the app play only on the streamer and never load it. The module
// and the app share only this header, so it holds no meta-object and no symbol of the app.
class AudioOutput
{
public:
    struct Events
    {
        // The playing flag, the position or the duration changed.
        std::function<void()> changed;
        // The source played to its end (never while repeating).
        std::function<void()> ended;
    };

    AudioOutput() = default;
    virtual ~AudioOutput() = default;
    AudioOutput(const AudioOutput &) = delete;
    AudioOutput &operator=(const AudioOutput &) = delete;

    // An empty address unloads the source.
    virtual void setSource(const QUrl &source) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    // Back to the start of the source.
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isPlaying() const = 0;
    virtual void setPositionMs(qint64 positionMs) = 0;
    [[nodiscard]] virtual qint64 positionMs() const = 0;
    // 0 while not known.
    [[nodiscard]] virtual qint64 durationMs() const = 0;
    // Plays the source over and over until this is turned off.
    virtual void setRepeating(bool repeating) = 0;
    // 0.0 (silent) to 1.0 (full).
    virtual void setVolume(float volume) = 0;
    [[nodiscard]] virtual float volume() const = 0;
    // Whether the computer has an audio device to play to.
    [[nodiscard]] virtual bool hasOutputDevice() const = 0;
};

using AudioOutputFactory = std::function<std::unique_ptr<AudioOutput>(AudioOutput::Events)>;

// The module's output, loaded on the first call and kept for the run. Where the module cannot
// be loaded (a broken install), an output that plays nothing, and one warning in the log.
[[nodiscard]] std::unique_ptr<AudioOutput> loadAudioOutputModule(AudioOutput::Events events);

// What the module exports, under these names.
using AudioOutputModuleCreate = AudioOutput *(*)(AudioOutput::Events *events);
inline constexpr char AudioOutputModuleName[] = "orvia_audio.so";
inline constexpr char AudioOutputModuleEntry[] = "orvia_audio_output_create";

} // namespace orvia

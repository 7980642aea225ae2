#include "platform/audio_output.h"

#include "core/logging.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

#include <mutex>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Plays nothing: stands in for the module where it cannot be loaded, so local playback reports
// a stopped track instead of failing every call.
class SilentAudioOutput final : public AudioOutput
{
public:
    void setSource(const QUrl &) override { }
    void play() override { }
    void pause() override { }
    void stop() override { }
    [[nodiscard]] bool isPlaying() const override { return false; }
    void setPositionMs(qint64) override { }
    [[nodiscard]] qint64 positionMs() const override { return 0; }
    [[nodiscard]] qint64 durationMs() const override { return 0; }
    void setRepeating(bool) override { }
    void setVolume(float volume) override { m_volume = volume; }
    [[nodiscard]] float volume() const override { return m_volume; }
    [[nodiscard]] bool hasOutputDevice() const override { return false; }

private:
    float m_volume = 1.0F;
};

// Where the module may be, in order: beside the library that holds this code (the app library,
// installed or in the build tree), then in the build tree's app folder beside the program (where
// the app's layers are libraries of their own).
QStringList moduleCandidates()
{
    const QString name = QString::fromLatin1(AudioOutputModuleName);
    QStringList candidates;
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&loadAudioOutputModule), &info) != 0
        && info.dli_fname) {
        candidates.append(QFileInfo(QString::fromLocal8Bit(info.dli_fname)).dir().filePath(name));
    }
    candidates.append(QDir(QCoreApplication::applicationDirPath()).filePath(u"data/"_s + name));
    candidates.removeDuplicates();
    return candidates;
}

AudioOutputModuleCreate loadEntry(QLibrary &module)
{
    QStringList tried;
    for (const QString &candidate : moduleCandidates()) {
        if (!QFileInfo::exists(candidate)) {
            tried.append(candidate);
            continue;
        }
        module.setFileName(candidate);
        if (module.load()) {
            if (auto entry = reinterpret_cast<AudioOutputModuleCreate>(
                    module.resolve(AudioOutputModuleEntry))) {
                return entry;
            }
        }
        tried.append(candidate + u": "_s + module.errorString());
    }
    Logging::w(u"[audio] no audio module, local playback plays nothing (tried "_s
        + tried.join(u"; "_s) + u")"_s);
    return nullptr;
}

} // namespace ORVIA_UNIT
} // namespace

std::unique_ptr<AudioOutput> loadAudioOutputModule(AudioOutput::Events events)
{
    // Process-wide: the dlopen'ed module, kept loaded for the run (the outputs it makes run its
    // code), and its entry point, looked for once.
    static QLibrary module;
    static std::once_flag looked;
    static AudioOutputModuleCreate entry = nullptr;
    std::call_once(looked, [] { entry = ORVIA_UNIT::loadEntry(module); });
    if (entry) {
        if (AudioOutput *output = entry(&events))
            return std::unique_ptr<AudioOutput>(output);
    }
    return std::make_unique<ORVIA_UNIT::SilentAudioOutput>();
}

} // namespace orvia

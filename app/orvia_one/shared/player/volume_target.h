#pragma once

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class AmpInterceptor;
class InOutSettingInterceptor;

// Which volume the player's controls steer: the linked amplifier's while it is linked,
// selected as the volume host, reachable and powered on; the streamer's otherwise. The
// amplifier's volume runs on its model's own scale (0 … 60 in dB on a TB290, 0 … 99 on every
// other model); what it is told goes through its commands. The streamer's volume is guarded
// by the volume keys' controller, not here.
class VolumeTarget : public QObject
{
    Q_OBJECT

public:
    // The amplifier takes a drag's final value, and the same final value again only after this.
    static constexpr std::chrono::milliseconds AmpCommitInterval{800};

    struct AmpState
    {
        QString ip = {}; // empty: no amplifier linked
        std::optional<QString> model = {};
        bool selected = false;
        bool powerOn = false;
        bool connectError = false;
        bool muted = false;
        int uiVolume = 0;
        // The raw volume range the amplifier reports; none: not reported.
        std::optional<int> volMax = {};
        std::optional<int> volMin = {};

        friend bool operator==(const AmpState &, const AmpState &) = default;
    };

    // How the amplifier is told; each answers whether it took the order. An empty one sends
    // nothing and fails.
    struct AmpCommands
    {
        std::function<QCoro::Task<bool>(AmpState amp, int ui)> setVolume = {};
        std::function<QCoro::Task<bool>(AmpState amp, int direction)> stepVolume = {};
        std::function<QCoro::Task<bool>(AmpState amp)> toggleMute = {};
    };

    struct Inputs
    {
        AmpCommands amp = {};
    };

    explicit VolumeTarget(Inputs inputs, QObject *parent = nullptr);
    ~VolumeTarget() override;

    [[nodiscard]] const AmpState &ampState() const { return m_amp; }
    [[nodiscard]] bool displayIsAmp() const;
    [[nodiscard]] int ampUiVolume() const { return m_amp.uiVolume; }
    [[nodiscard]] int ampUiMax() const;
    [[nodiscard]] QString ampLabel(int ui) const;
    [[nodiscard]] bool isAmpTb290() const;

    void setAmpState(const AmpState &state);

    // Shows `ui` (clamped to the model's scale) without sending it.
    void previewAmpVolume(int ui);
    // Shows `ui` (clamped) and sends it.
    void setAmpVolume(int ui);
    // One notch up (+1) or down (-1); the shown step follows once the amplifier took it.
    void stepAmpVolume(int direction);
    // The shown mute flag flips once the amplifier took the order.
    void toggleAmpMute();

Q_SIGNALS:
    // Anything shown changed.
    void changed();
    // The target, its power or selection, or the amplifier's address changed.
    void targetChanged();

private:
    Q_DISABLE_COPY_MOVE(VolumeTarget)

    QCoro::Task<> sendVolume(AmpState amp, int ui);
    QCoro::Task<> sendStep(AmpState amp, int direction);
    QCoro::Task<> sendMute(AmpState amp);

    Inputs m_inputs;
    AmpState m_amp;
};

// The amplifier orders as the amplifier use case sends them. `amp` must outlive what it gives.
[[nodiscard]] VolumeTarget::AmpCommands ampCommandsOf(AmpInterceptor &amp);

// Whether the streamer's current output sits at a fixed pre-out level; none when its mode or
// output setting could not be read (or `inOut` is null).
QCoro::Task<std::optional<bool>> readPreOutFixed(InOutSettingInterceptor *inOut);

// Reads the linked amplifier (its selection, power, mute, volume and raw volume range) and
// hands it to `target`. What cannot be read leaves the streamer as the target.
QCoro::Task<> refreshVolumeTarget(QPointer<VolumeTarget> target, AmpInterceptor *amp);

} // namespace orvia

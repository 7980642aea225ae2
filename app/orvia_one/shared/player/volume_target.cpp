/*
 * Keeps the amplifier state the player shows and turns user input into amplifier orders.
 * refreshVolumeTarget() reads the amplifier and hands the result to setAmpState(); user calls
 * start detached coroutines that run the commands ampCommandsOf() binds to the interceptor. A set
 * volume is shown before it is sent, while a step or mute is shown only once taken. The coroutines
 * hold the amplifier state by value, so a change during a wait does not alter the order under way.
 */
#include "orvia_one/shared/player/volume_target.h"

#include "core/detach.h"
#include "usecases/amp_interceptor.h"
#include "usecases/amp_volume_scales.h"
#include "usecases/in_out_setting_interceptor.h"

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

VolumeTarget::VolumeTarget(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(std::move(inputs))
{ }

VolumeTarget::~VolumeTarget() = default;

bool VolumeTarget::displayIsAmp() const
{
    return !m_amp.ip.isEmpty() && m_amp.selected && !m_amp.connectError && m_amp.powerOn;
}

int VolumeTarget::ampUiMax() const
{
    return amp_volume::ampUiMax(m_amp.model);
}

QString VolumeTarget::ampLabel(int ui) const
{
    return amp_volume::formatAmpVolumeLabel(ui, m_amp.model);
}

bool VolumeTarget::isAmpTb290() const
{
    return m_amp.model == u"TB290"_s;
}

void VolumeTarget::setAmpState(const AmpState &state)
{
    if (state == m_amp)
        return;
    const AmpState old = std::exchange(m_amp, state);
    // The incoming value may exceed the model's scale: 70 on a TB290 is kept as 60.
    m_amp.uiVolume = amp_volume::clampAmpUi(m_amp.model, m_amp.uiVolume);
    // The rule of displayIsAmp() is repeated on the old state, because that method already reads
    // the new one.
    const bool wasAmp = !old.ip.isEmpty() && old.selected && !old.connectError && old.powerOn;
    // Wider than a change of displayIsAmp(): an unselected amplifier that powers on leaves the
    // streamer as the target, yet still raises targetChanged().
    const bool retarget = wasAmp != displayIsAmp() || old.powerOn != m_amp.powerOn
        || old.selected != m_amp.selected || old.ip != m_amp.ip;
    Q_EMIT changed();
    if (retarget)
        Q_EMIT targetChanged();
}

void VolumeTarget::previewAmpVolume(int ui)
{
    const int shown = amp_volume::clampAmpUi(m_amp.model, ui);
    if (shown == m_amp.uiVolume)
        return;
    m_amp.uiVolume = shown;
    Q_EMIT changed();
}

void VolumeTarget::setAmpVolume(int ui)
{
    // The preview clamps first, so the value sent is the one shown. The order goes out even when
    // the shown value did not change.
    previewAmpVolume(ui);
    detach(sendVolume(m_amp, m_amp.uiVolume), u"amp.volume"_s);
}

void VolumeTarget::stepAmpVolume(int direction)
{
    // Any direction not above 0 counts as a step down.
    detach(sendStep(m_amp, direction > 0 ? 1 : -1), u"amp.volumeStep"_s);
}

void VolumeTarget::toggleAmpMute()
{
    detach(sendMute(m_amp), u"amp.mute"_s);
}

QCoro::Task<> VolumeTarget::sendVolume(AmpState amp, int ui)
{
    if (!m_inputs.amp.setVolume || amp.ip.isEmpty())
        co_return;
    QCoro::Task<bool> sending = m_inputs.amp.setVolume(amp, ui);
    // Nothing of this object is touched after the wait, so no QPointer is needed here, unlike in
    // the step and mute coroutines.
    co_await std::move(sending);
}

QCoro::Task<> VolumeTarget::sendStep(AmpState amp, int direction)
{
    if (!m_inputs.amp.stepVolume || amp.ip.isEmpty())
        co_return;
    // The target may be destroyed while the order is pending; the QPointer then turns null and the
    // answer is dropped.
    QPointer self(this);
    QCoro::Task<bool> sending = m_inputs.amp.stepVolume(amp, direction);
    const bool taken = co_await std::move(sending);
    // Only while the same amplifier is shown: a step taken by another one says nothing here.
    if (self && taken && m_amp.ip == amp.ip)
        previewAmpVolume(m_amp.uiVolume + direction);
}

QCoro::Task<> VolumeTarget::sendMute(AmpState amp)
{
    if (!m_inputs.amp.toggleMute || amp.ip.isEmpty())
        co_return;
    QPointer self(this);
    QCoro::Task<bool> sending = m_inputs.amp.toggleMute(amp);
    const bool taken = co_await std::move(sending);
    if (!self || !taken || m_amp.ip != amp.ip)
        co_return;
    // Derived from the flag the order was sent with, not the current one: if a refresh has already
    // stored the mute during the wait, it stays muted instead of being flipped back.
    m_amp.muted = !amp.muted;
    Q_EMIT changed();
}

namespace {
namespace ORVIA_UNIT {

// The amplifier's commands, each a coroutine of its own taking its values by value: a capturing
// coroutine lambda keeps its captures in the closure, which may be gone before it ends.
QCoro::Task<bool> setAmpVolume(AmpInterceptor *use, VolumeTarget::AmpState state, int ui)
{
    const std::optional<AmpConnectData> link = use->cachedConnectAmp();
    const int maxOutput = link ? AmpInterceptor::readMaxOutputIndex(*link) : 0;
    // Marked before the send, so the mark already stands while the order is pending.
    use->markUserAmpUiVolume(ui);
    // The raw value is reckoned over the range the amplifier reported, as its volume is
    // read back: over the default range a TB190 would land elsewhere.
    QCoro::Task<std::optional<int>> sending = use->setAmpVolumeUi(
        state.ip, maxOutput, state.model, ui, state.volMax, state.volMin);
    const std::optional<int> taken = co_await std::move(sending);
    // The cache gets the value the interceptor answered with, which need not be `ui`. Without a
    // model nothing is cached, but the order still counts as taken.
    if (taken && state.model)
        use->writeCachedAmpUiVolume(state.ip, *state.model, *taken);
    co_return taken.has_value();
}

QCoro::Task<bool> stepAmpVolume(AmpInterceptor *use, VolumeTarget::AmpState state, int direction)
{
    // The interceptor is given 1 for up and 0 for down, whereas this class counts +1 and -1.
    QCoro::Task<bool> sending = use->setAmpVolumeStep(state.ip, direction > 0 ? 1 : 0);
    co_return co_await std::move(sending);
}

QCoro::Task<bool> toggleAmpMute(AmpInterceptor *use, VolumeTarget::AmpState state)
{
    // Passes the current mute flag, not the wanted one.
    QCoro::Task<bool> sending = use->toggleAmpMute(state.ip, state.muted);
    co_return co_await std::move(sending);
}

} // namespace ORVIA_UNIT
} // namespace

VolumeTarget::AmpCommands ampCommandsOf(AmpInterceptor &amp)
{
    AmpInterceptor *use = &amp;
    // The lambdas are not coroutines themselves: they move the state into the coroutine's
    // parameters and capture just the pointer, so a pending order does not depend on the closure.
    return VolumeTarget::AmpCommands{
        .setVolume = [use](VolumeTarget::AmpState state, int ui) {
            return ORVIA_UNIT::setAmpVolume(use, std::move(state), ui);
        },
        .stepVolume = [use](VolumeTarget::AmpState state, int direction) {
            return ORVIA_UNIT::stepAmpVolume(use, std::move(state), direction);
        },
        .toggleMute = [use](VolumeTarget::AmpState state) {
            return ORVIA_UNIT::toggleAmpMute(use, std::move(state));
        },
    };
}

QCoro::Task<std::optional<bool>> readPreOutFixed(InOutSettingInterceptor *inOut)
{
    if (!inOut)
        co_return std::nullopt;
    // The mode comes first because the output setting is looked up by its output mode.
    QCoro::Task<std::optional<InOutModeData>> moding = inOut->fetchInOutMode();
    const std::optional<InOutModeData> mode = co_await std::move(moding);
    if (!mode)
        co_return std::nullopt;
    QCoro::Task<std::optional<LocalOutputSetting>> outputting
        = inOut->fetchOutputSetting(mode->outputMode);
    const std::optional<LocalOutputSetting> output = co_await std::move(outputting);
    if (!output)
        co_return std::nullopt;
    const std::optional<bool> fixed = output->isPreoutLevelOnOff;
    co_return fixed;
}

QCoro::Task<> refreshVolumeTarget(QPointer<VolumeTarget> target, AmpInterceptor *amp)
{
    // Starts without an address, so with no interceptor or no link the target falls back to the
    // streamer. `amp` is used again after each wait and must live until the last read.
    VolumeTarget::AmpState state;
    if (amp) {
        QCoro::Task<std::optional<AmpConnectData>> linking = amp->fetchConnectAmp();
        const std::optional<AmpConnectData> link = co_await std::move(linking);
        if (link) {
            state.ip = link->ip;
            state.model = link->model;
            QCoro::Task<std::optional<AmpSelectData>> selecting = amp->fetchAmpSelectData();
            const std::optional<AmpSelectData> select = co_await std::move(selecting);
            // When the selection cannot be read, the cached one stands in.
            state.selected = select ? select->isAmpVolSelect : amp->readCachedAmpSelect();
            QCoro::Task<std::optional<AmpAllData>> reading = amp->fetchAmpAll(link->ip);
            const std::optional<AmpAllData> all = co_await std::move(reading);
            // A failed read keeps the address, model and selection but sets the error, which is
            // enough for displayIsAmp() to answer false.
            state.connectError = !all.has_value();
            if (all) {
                // A missing value counts as 0, so the amplifier is taken as off and, below, as not
                // muted.
                state.powerOn = all->state.value_or(0) == 1;
                state.muted = all->mute.value_or(0) == 1;
                // The range is stored before the volume, since the conversion to the shown scale
                // uses it. A bound that was not reported is passed on as none.
                if (all->volmax)
                    state.volMax = int(*all->volmax);
                if (all->volmin)
                    state.volMin = int(*all->volmin);
                if (all->volume)
                    state.uiVolume
                        = amp_volume::calculateAmpUiVolume(int(*all->volume), state.model,
                            AmpInterceptor::readMaxOutputIndex(*link), state.volMax, state.volMin);
            }
        }
    }
    // Checked only after the last wait, as the target is not touched before and may have gone
    // meanwhile.
    if (target)
        target->setAmpState(state);
}

} // namespace orvia

#include "moc_volume_target.cpp"

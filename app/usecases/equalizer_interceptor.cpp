/*
 * Sends equalizer reads and changes to the connected streamer, for two separate equalizers with a
 * repository each. Each request is a small lambda handed to m_calls, which supplies the target.
 * Frequent small edits use write, while switches, mode changes and saves use busyWrite. The second
 * class also turns the streamer's JSON into UI types and back, and sends its live edits as
 * commands through apply. Its runInitOnce sends one start command, guarded by m_initHandled.
 */
#include "usecases/equalizer_interceptor.h"

#include "core/logging.h"
#include "models/orvia_device_model.h"
#include "services/dio_services.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

EqualizerInterceptor::EqualizerInterceptor(Inputs inputs)
    : m_repository(inputs.services.orviaEqualizer)
    , m_calls(std::move(inputs.connection), &inputs.busy)
{ }

QCoro::Task<std::optional<EqualizerToggleData>> EqualizerInterceptor::fetchToggle()
{
    // Copying the address lets the lambda do without this, but the repository is a member, so the
    // pointer is good only while this object lives.
    const EqualizerRepository *repository = &m_repository;
    return m_calls.read<EqualizerToggleData>(
        [repository](const DeviceTarget &device) { return repository->fetchToggle(device.base); });
}

QCoro::Task<std::optional<EqualizerVisibilityData>> EqualizerInterceptor::fetchVisibility()
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.read<EqualizerVisibilityData>([repository](const DeviceTarget &device) {
        return repository->fetchVisibility(device.base);
    });
}

QCoro::Task<std::optional<EqualizerGainData>> EqualizerInterceptor::fetchGain(int eqMode)
{
    const EqualizerRepository *repository = &m_repository;
    // The mode is captured by value, because this method is no coroutine and its parameters end
    // when it returns the task.
    return m_calls.read<EqualizerGainData>([repository, eqMode](const DeviceTarget &device) {
        return repository->fetchGain(device.base, eqMode);
    });
}

QCoro::Task<std::optional<EqualizerFreqData>> EqualizerInterceptor::fetchFreq(int eqMode)
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.read<EqualizerFreqData>([repository, eqMode](const DeviceTarget &device) {
        return repository->fetchFreq(device.base, eqMode);
    });
}

QCoro::Task<std::optional<EqualizerWidthData>> EqualizerInterceptor::fetchWidth(int eqMode)
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.read<EqualizerWidthData>([repository, eqMode](const DeviceTarget &device) {
        return repository->fetchWidth(device.base, eqMode);
    });
}

// Changes one band and, unlike pushFreq and pushWidth, names no mode. Both arguments are plain
// ints, so a swapped pair would still compile: the band comes first.
QCoro::Task<bool> EqualizerInterceptor::setGain(int band, int gain)
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.write([repository, band, gain](const DeviceTarget &device) {
        return repository->setGain(device.base, band, gain);
    });
}

// Sends the frequencies of a mode as one list in one request, not band by band. The length of the
// list is not checked here.
QCoro::Task<bool> EqualizerInterceptor::pushFreq(int eqMode, QList<int> bandFreqArr)
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.write([repository, eqMode, bandFreqArr](const DeviceTarget &device) {
        return repository->pushFreq(device.base, eqMode, bandFreqArr);
    });
}

QCoro::Task<bool> EqualizerInterceptor::pushWidth(int eqMode, QList<double> bandWidthArr)
{
    const EqualizerRepository *repository = &m_repository;
    // The lambda owns a copy of the widths, so the caller may change or drop its own list while
    // the request is out.
    return m_calls.write([repository, eqMode, bandWidthArr](const DeviceTarget &device) {
        return repository->pushWidth(device.base, eqMode, bandWidthArr);
    });
}

QCoro::Task<bool> EqualizerInterceptor::setEnable(bool enable)
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, enable](const DeviceTarget &device) {
        return repository->setEnable(device.base, enable);
    });
}

QCoro::Task<bool> EqualizerInterceptor::selectMode(int eqMode)
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, eqMode](const DeviceTarget &device) {
        return repository->selectMode(device.base, eqMode);
    });
}

// Carries frequencies, widths, mode and gains in one request. Frequencies and gains are both
// QList<int>, so the compiler does not notice if they change places.
QCoro::Task<bool> EqualizerInterceptor::saveExplicit(
    QList<int> bandFreqArr, QList<double> bandWidthArr, int eqMode, QList<int> gainValue)
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, bandFreqArr, bandWidthArr, eqMode, gainValue](
                                 const DeviceTarget &device) {
        return repository->saveExplicit(device.base, bandFreqArr, bandWidthArr, eqMode, gainValue);
    });
}

// Takes the same arguments in the same order as saveExplicit and differs only in the repository
// method, so a mix-up of the two shows only at the streamer.
QCoro::Task<bool> EqualizerInterceptor::savePreset(
    QList<int> bandFreqArr, QList<double> bandWidthArr, int eqMode, QList<int> gainValue)
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, bandFreqArr, bandWidthArr, eqMode, gainValue](
                                 const DeviceTarget &device) {
        return repository->savePreset(device.base, bandFreqArr, bandWidthArr, eqMode, gainValue);
    });
}

namespace {
namespace ORVIA_UNIT {

// Sets the six gain bands to 0 one after another, stopping at the first refusal. A coroutine of
// its own rather than a capturing coroutine lambda, whose captures live in the closure and not
// in the coroutine's frame.
QCoro::Task<ResultValue<bool>> flattenGains(const EqualizerRepository *repository, QString base)
{
    constexpr int GainBands = 6;
    // Bands run from 0 to 5. If band 2 is refused, bands 0 and 1 are already flat, bands 3 to 5
    // keep their gain, and the error of band 2 is the result; nothing is rolled back.
    for (int band = 0; band < GainBands; ++band) {
        QCoro::Task<ResultValue<bool>> sending = repository->setGain(base, band, 0);
        ResultValue<bool> answer = co_await std::move(sending);
        if (answer.error)
            co_return answer;
    }
    co_return ResultValue<bool>::fromSuccess(true);
}

} // namespace ORVIA_UNIT
} // namespace

// Runs all six requests inside one busyWrite, so the caller gets one answer for the whole reset.
QCoro::Task<bool> EqualizerInterceptor::resetGains()
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.busyWrite([repository](const DeviceTarget &device) {
        // The base is copied into the coroutine's frame, where it lasts through all six requests;
        // a reference into device might not.
        return ORVIA_UNIT::flattenGains(repository, device.base);
    });
}

HwEqualizerInterceptor::HwEqualizerInterceptor(Inputs inputs)
    : m_repository(inputs.services.orviaHwEqualizer)
    , m_calls(std::move(inputs.connection), &inputs.busy)
{ }

// Reads the connection anew at each call, so the answer follows the streamer connected at that
// moment.
bool HwEqualizerInterceptor::isSupportedDevice() const
{
    return orviaDeviceModelFromConnectionType(m_calls.connection().type)
        == OrviaDeviceModel::tk721a;
}

QCoro::Task<> HwEqualizerInterceptor::runInitOnce()
{
    if (m_initHandled) {
        Logging::d(LogArea::Equalizer, u"[HwEQ] INIT skip: session already handled"_s);
        co_return;
    }
    const DeviceConnection connection = m_calls.connection();
    const QString address = connection.ip.value_or(QString()).trimmed();
    // Leaves m_initHandled unset, so a call made before a streamer is there does not use up the
    // one run; a later call can still send the command.
    if (address.isEmpty() || !m_calls.target()) {
        Logging::d(LogArea::Equalizer, u"[HwEQ] INIT skip: no control base"_s);
        co_return;
    }
    // Before anything waits: a second call made meanwhile must not send it again.
    m_initHandled = true;
    // An unsupported streamer does use up the run, since the flag is already set at this point.
    if (!isSupportedDevice()) {
        Logging::d(LogArea::Equalizer,
            u"[HwEQ] INIT skip unsupported type="_s + connection.type.value_or(QString())
                + u" ip="_s + address);
        co_return;
    }
    Logging::d(LogArea::Equalizer, u"[HwEQ] INIT apply type=3 ip="_s + address);
    QCoro::Task<bool> sending = apply(Json{{"type", 3}});
    // The flag stays set after a failure too, so a further call does not send the command again
    // while it is set. Past this wait only the local address is used, no member.
    if (!co_await std::move(sending)) {
        const QString failed = u"[HwEQ] INIT failed ip="_s + address;
        Logging::d(LogArea::Equalizer, failed);
        Logging::w(failed);
    }
}

// Nothing and false are different answers: nothing means that the state is not known, false that
// it was read as off.
QCoro::Task<std::optional<bool>> HwEqualizerInterceptor::fetchEnable()
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.readOptional<bool>(
        [repository](const DeviceTarget &device) { return repository->fetchEnable(device.base); });
}

QCoro::Task<std::optional<bool>> HwEqualizerInterceptor::fetchDspEnable()
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.readOptional<bool>([repository](const DeviceTarget &device) {
        return repository->fetchDspEnable(device.base);
    });
}

// Gives the streamer's JSON unconverted; fetchAdvanced builds the UI state from it.
QCoro::Task<std::optional<Json>> HwEqualizerInterceptor::readAdvanced()
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.readOptional<Json>([repository](const DeviceTarget &device) {
        return repository->fetchAdvanced(device.base);
    });
}

QCoro::Task<std::optional<Json>> HwEqualizerInterceptor::readPresets()
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.readOptional<Json>(
        [repository](const DeviceTarget &device) { return repository->fetchBands(device.base); });
}

QCoro::Task<std::optional<Json>> HwEqualizerInterceptor::readPresetDetail(int presetIndex)
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.readOptional<Json>([repository, presetIndex](const DeviceTarget &device) {
        return repository->fetchPresetDetail(device.base, presetIndex);
    });
}

QCoro::Task<HwEqAdvancedState> HwEqualizerInterceptor::fetchAdvanced()
{
    QCoro::Task<std::optional<Json>> reading = readAdvanced();
    const std::optional<Json> chain = co_await std::move(reading);
    // An empty read goes into the conversion too, so the caller gets a state in either case.
    // Whoever must tell a failed read from a real one has to use readAdvanced.
    co_return apiAdvancedToUi(chain);
}

QCoro::Task<HwEqPresetRead> HwEqualizerInterceptor::fetchPresets()
{
    QCoro::Task<std::optional<Json>> reading = readPresets();
    const std::optional<Json> payload = co_await std::move(reading);
    // As in fetchAdvanced, the missing payload is passed on, and fromPayload decides what it
    // becomes.
    co_return HwEqPresetRead::fromPayload(payload);
}

QCoro::Task<std::optional<QList<HwEqBand>>> HwEqualizerInterceptor::fetchPresetBands(
    int presetIndex)
{
    QCoro::Task<std::optional<Json>> reading = readPresetDetail(presetIndex);
    const std::optional<Json> detail = co_await std::move(reading);
    // Here a failed read stays visible as nothing, so that it is not shown as a preset without
    // bands.
    if (!detail)
        co_return std::nullopt;
    co_return apiBandsToUi(member(*detail, "bands"));
}

// The common way out for the start command, single bands, partial chain changes and the discard.
// The command is sent as given, without a check, and through write rather than busyWrite.
QCoro::Task<bool> HwEqualizerInterceptor::apply(Json command)
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.write([repository, command = std::move(command)](const DeviceTarget &device) {
        return repository->apply(device.base, command);
    });
}

QCoro::Task<bool> HwEqualizerInterceptor::applyBand(HwEqBand band)
{
    return apply(hwEqBandCommand(band));
}

QCoro::Task<bool> HwEqualizerInterceptor::applyAdvanced(
    HwEqAdvancedPatch patch, HwEqAdvancedState next)
{
    // Only the converter's result is sent, built from the patch and the state it leads to;
    // setAdvanced is the method that sends a whole chain.
    return apply(uiAdvancedToApiPartial(patch, next));
}

QCoro::Task<bool> HwEqualizerInterceptor::discardAdvanced()
{
    // The command consists of its type alone, with no settings beside it.
    return apply(Json{{"type", 2}});
}

QCoro::Task<bool> HwEqualizerInterceptor::setEnable(bool enable)
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, enable](const DeviceTarget &device) {
        return repository->setEnable(device.base, enable);
    });
}

QCoro::Task<bool> HwEqualizerInterceptor::setDspEnable(bool dspEnable)
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, dspEnable](const DeviceTarget &device) {
        return repository->setDspEnable(device.base, dspEnable);
    });
}

QCoro::Task<bool> HwEqualizerInterceptor::setAdvanced(HwEqAdvancedState chain)
{
    const HwEqualizerRepository *repository = &m_repository;
    // Converted before the call, so the lambda owns finished JSON and the chain need not outlive
    // this method.
    Json settings = chain.toSetJson();
    return m_calls.busyWrite(
        [repository, settings = std::move(settings)](
            const DeviceTarget &device) { return repository->setAdvanced(device.base, settings); });
}

QCoro::Task<bool> HwEqualizerInterceptor::setPreset(int presetIndex)
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, presetIndex](const DeviceTarget &device) {
        return repository->setPreset(device.base, presetIndex);
    });
}

// Sends the given bands together as one list for one preset, where applyBand sends a single band
// and names no preset.
QCoro::Task<bool> HwEqualizerInterceptor::setCustomBands(QList<HwEqBand> bands, int presetIndex)
{
    const HwEqualizerRepository *repository = &m_repository;
    Json list = uiBandsToApi(bands);
    return m_calls.busyWrite(
        [repository, list = std::move(list), presetIndex](const DeviceTarget &device) {
            return repository->setCustomBands(device.base, list, presetIndex);
        });
}

} // namespace orvia

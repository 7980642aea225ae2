/*
 * Turns equaliser actions into calls to the connected streamer. A device method wraps a repository
 * call in a lambda and hands it to m_calls, which supplies the DeviceTarget; picking write or
 * busyWrite there decides whether the busy overlay is raised. The second class also converts
 * between JSON and the screen's types, and sends its live edits and INIT through one private
 * apply(). It keeps a flag that limits INIT to a single attempt. The lambdas point into the use
 * case object, so that object has to outlive the tasks it returns.
 */
#include "usecases/equalizer_use_cases.h"

#include "core/logging.h"
#include "models/orvia_device_model.h"
#include "services/dio_services.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// The busy controller is handed on by address, so it has to stay alive as long as this object.
EqualizerUseCases::EqualizerUseCases(Inputs inputs)
    : m_repository(inputs.services.orviaEqualizer)
    , m_calls(std::move(inputs.connection), &inputs.busy)
{ }

QCoro::Task<std::optional<EqualizerToggleData>> EqualizerUseCases::fetchToggle()
{
    // The lambda gets a pointer to the repository member. This class can be neither copied nor
    // moved, so the address holds for the life of the object.
    const EqualizerRepository *repository = &m_repository;
    return m_calls.read<EqualizerToggleData>(
        [repository](const DeviceTarget &device) { return repository->fetchToggle(device.base); });
}

QCoro::Task<std::optional<EqualizerVisibilityData>> EqualizerUseCases::fetchVisibility()
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.read<EqualizerVisibilityData>([repository](const DeviceTarget &device) {
        return repository->fetchVisibility(device.base);
    });
}

QCoro::Task<std::optional<EqualizerGainData>> EqualizerUseCases::fetchGain(int eqMode)
{
    const EqualizerRepository *repository = &m_repository;
    // fetchGain() is no coroutine: it returns the task made by m_calls, and its own parameters end
    // with that return. Capturing eqMode by value keeps it usable while the request is still
    // waiting; a reference would dangle.
    return m_calls.read<EqualizerGainData>([repository, eqMode](const DeviceTarget &device) {
        return repository->fetchGain(device.base, eqMode);
    });
}

QCoro::Task<std::optional<EqualizerFreqData>> EqualizerUseCases::fetchFreq(int eqMode)
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.read<EqualizerFreqData>([repository, eqMode](const DeviceTarget &device) {
        return repository->fetchFreq(device.base, eqMode);
    });
}

QCoro::Task<std::optional<EqualizerWidthData>> EqualizerUseCases::fetchWidth(int eqMode)
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.read<EqualizerWidthData>([repository, eqMode](const DeviceTarget &device) {
        return repository->fetchWidth(device.base, eqMode);
    });
}

QCoro::Task<bool> EqualizerUseCases::setGain(int band, int gain)
{
    const EqualizerRepository *repository = &m_repository;
    // The gain goes out as an offset from flat, while fetchGain() reports 0 to 20 with 10 flat. A
    // caller holding a read value subtracts 10 first: 13 is sent as 3, and 4 as -6. Keeping within
    // the range is up to the caller.
    return m_calls.write([repository, band, gain](const DeviceTarget &device) {
        return repository->setGain(device.base, band, gain);
    });
}

QCoro::Task<bool> EqualizerUseCases::pushFreq(int eqMode, QList<int> bandFreqArr)
{
    const EqualizerRepository *repository = &m_repository;
    // The closure owns its copy of the list, for the same reason as eqMode. QList shares its data
    // implicitly, so the copy is cheap.
    return m_calls.write([repository, eqMode, bandFreqArr](const DeviceTarget &device) {
        return repository->pushFreq(device.base, eqMode, bandFreqArr);
    });
}

QCoro::Task<bool> EqualizerUseCases::pushWidth(int eqMode, QList<double> bandWidthArr)
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.write([repository, eqMode, bandWidthArr](const DeviceTarget &device) {
        return repository->pushWidth(device.base, eqMode, bandWidthArr);
    });
}

QCoro::Task<bool> EqualizerUseCases::setEnable(bool enable)
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, enable](const DeviceTarget &device) {
        return repository->setEnable(device.base, enable);
    });
}

QCoro::Task<bool> EqualizerUseCases::selectMode(int eqMode)
{
    const EqualizerRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, eqMode](const DeviceTarget &device) {
        return repository->selectMode(device.base, eqMode);
    });
}

QCoro::Task<bool> EqualizerUseCases::saveExplicit(
    QList<int> bandFreqArr, QList<double> bandWidthArr, int eqMode, QList<int> gainValue)
{
    const EqualizerRepository *repository = &m_repository;
    // Frequencies and gains are both QList<int>, so swapping the first and last list would still
    // compile. Keep the order the same from the caller through to the repository.
    return m_calls.busyWrite([repository, bandFreqArr, bandWidthArr, eqMode, gainValue](
                                 const DeviceTarget &device) {
        return repository->saveExplicit(device.base, bandFreqArr, bandWidthArr, eqMode, gainValue);
    });
}

QCoro::Task<bool> EqualizerUseCases::savePreset(
    QList<int> bandFreqArr, QList<double> bandWidthArr, int eqMode, QList<int> gainValue)
{
    const EqualizerRepository *repository = &m_repository;
    // Takes the same arguments as saveExplicit() and differs only in the repository method it
    // calls.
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
    // Has to match the bands setGain() accepts, 0 to 5.
    constexpr int GainBands = 6;
    for (int band = 0; band < GainBands; ++band) {
        // Zero is the offset from flat, which fetchGain() reports as 10.
        QCoro::Task<ResultValue<bool>> sending = repository->setGain(base, band, 0);
        // Waiting here keeps one request in flight at a time, so the bands change in order and a
        // failure is known before the next one is sent.
        ResultValue<bool> answer = co_await std::move(sending);
        // The failing answer is returned as it is, so its error reaches m_calls. With an error at
        // band 3, bands 0 to 2 are already flat and bands 4 and 5 are never sent.
        if (answer.error)
            co_return answer;
    }
    co_return ResultValue<bool>::fromSuccess(true);
}

} // namespace ORVIA_UNIT
} // namespace

QCoro::Task<bool> EqualizerUseCases::resetGains()
{
    const EqualizerRepository *repository = &m_repository;
    // The whole run is a single busyWrite, so the six requests count as one operation with one
    // result. flattenGains() takes the base by value, which gives its coroutine frame a copy that
    // does not depend on the `device` reference.
    return m_calls.busyWrite([repository](const DeviceTarget &device) {
        return ORVIA_UNIT::flattenGains(repository, device.base);
    });
}

HwEqualizerUseCases::HwEqualizerUseCases(Inputs inputs)
    : m_repository(inputs.services.orviaHwEqualizer)
    , m_calls(std::move(inputs.connection), &inputs.busy)
{ }

bool HwEqualizerUseCases::isSupportedDevice() const
{
    // Judges by the connection type alone. It does not tell whether the streamer can be reached,
    // which is why runInitOnce() tests the address and target separately.
    return orviaDeviceModelFromConnectionType(m_calls.connection().type)
        == OrviaDeviceModel::tk721a;
}

QCoro::Task<> HwEqualizerUseCases::runInitOnce()
{
    if (m_initHandled) {
        Logging::d(LogArea::Equalizer, u"[HwEQ] INIT skip: session already handled"_s);
        co_return;
    }
    const DeviceConnection connection = m_calls.connection();
    // A missing address and one made only of spaces both end up empty, so the next test covers
    // both.
    const QString address = connection.ip.value_or(QString()).trimmed();
    // Returns with the flag still unset, so INIT stays due and a later call can send it once a
    // streamer is there.
    if (address.isEmpty() || !m_calls.target()) {
        Logging::d(LogArea::Equalizer, u"[HwEQ] INIT skip: no control base"_s);
        co_return;
    }
    // Before anything waits: a second call made meanwhile must not send it again.
    m_initHandled = true;
    // The flag is already set at this point, so an unsupported streamer uses up the INIT too: if a
    // TK721A is connected afterwards, the first test in this method turns the call away.
    if (!isSupportedDevice()) {
        Logging::d(LogArea::Equalizer,
            u"[HwEQ] INIT skip unsupported type="_s + connection.type.value_or(QString())
                + u" ip="_s + address);
        co_return;
    }
    Logging::d(LogArea::Equalizer, u"[HwEQ] INIT apply type=3 ip="_s + address);
    QCoro::Task<bool> sending = apply(Json{{"type", 3}});
    // False covers every way the write can fail. The flag stays set, so the failure is only
    // logged, once under the equaliser area and once as a warning.
    if (!co_await std::move(sending)) {
        const QString failed = u"[HwEQ] INIT failed ip="_s + address;
        Logging::d(LogArea::Equalizer, failed);
        Logging::w(failed);
    }
}

QCoro::Task<std::optional<bool>> HwEqualizerUseCases::fetchEnable()
{
    const HwEqualizerRepository *repository = &m_repository;
    // The answer has three states: on, off and unknown. Test for a value first, since a bare `if`
    // on the optional is also true when the streamer answered off.
    return m_calls.readOptional<bool>(
        [repository](const DeviceTarget &device) { return repository->fetchEnable(device.base); });
}

QCoro::Task<std::optional<bool>> HwEqualizerUseCases::fetchDspEnable()
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.readOptional<bool>([repository](const DeviceTarget &device) {
        return repository->fetchDspEnable(device.base);
    });
}

QCoro::Task<std::optional<Json>> HwEqualizerUseCases::readAdvanced()
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.readOptional<Json>([repository](const DeviceTarget &device) {
        return repository->fetchAdvanced(device.base);
    });
}

QCoro::Task<std::optional<Json>> HwEqualizerUseCases::readPresets()
{
    const HwEqualizerRepository *repository = &m_repository;
    // The preset list comes from the repository's fetchBands(); fetchPresets() turns the raw JSON
    // into a record.
    return m_calls.readOptional<Json>(
        [repository](const DeviceTarget &device) { return repository->fetchBands(device.base); });
}

QCoro::Task<std::optional<Json>> HwEqualizerUseCases::readPresetDetail(int presetIndex)
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.readOptional<Json>([repository, presetIndex](const DeviceTarget &device) {
        return repository->fetchPresetDetail(device.base, presetIndex);
    });
}

QCoro::Task<HwEqAdvancedState> HwEqualizerUseCases::fetchAdvanced()
{
    QCoro::Task<std::optional<Json>> reading = readAdvanced();
    const std::optional<Json> chain = co_await std::move(reading);
    // An empty optional is passed on rather than returned early, because the conversion supplies
    // the default chain when there is no answer.
    co_return apiAdvancedToUi(chain);
}

QCoro::Task<HwEqPresetRead> HwEqualizerUseCases::fetchPresets()
{
    QCoro::Task<std::optional<Json>> reading = readPresets();
    const std::optional<Json> payload = co_await std::move(reading);
    co_return HwEqPresetRead::fromPayload(payload);
}

QCoro::Task<std::optional<QList<HwEqBand>>> HwEqualizerUseCases::fetchPresetBands(int presetIndex)
{
    QCoro::Task<std::optional<Json>> reading = readPresetDetail(presetIndex);
    const std::optional<Json> detail = co_await std::move(reading);
    // Must come before the dereference below. It also keeps "no answer" apart from a list of
    // bands, so a caller does not take a failed read for a preset.
    if (!detail)
        co_return std::nullopt;
    co_return apiBandsToUi(member(*detail, "bands"));
}

QCoro::Task<bool> HwEqualizerUseCases::apply(Json command)
{
    const HwEqualizerRepository *repository = &m_repository;
    // The closure owns the command, so it outlives this call. Live edits, INIT and discarding all
    // pass through here, and using write rather than busyWrite is what keeps the overlay away from
    // them.
    return m_calls.write([repository, command = std::move(command)](const DeviceTarget &device) {
        return repository->apply(device.base, command);
    });
}

QCoro::Task<bool> HwEqualizerUseCases::applyBand(HwEqBand band)
{
    return apply(hwEqBandCommand(band));
}

QCoro::Task<bool> HwEqualizerUseCases::applyAdvanced(
    HwEqAdvancedPatch patch, HwEqAdvancedState next)
{
    // `patch` selects the groups to send and `next` supplies their values, so `next` must already
    // contain the edit.
    return apply(uiAdvancedToApiPartial(patch, next));
}

QCoro::Task<bool> HwEqualizerUseCases::discardAdvanced()
{
    return apply(Json{{"type", 2}});
}

QCoro::Task<bool> HwEqualizerUseCases::setEnable(bool enable)
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, enable](const DeviceTarget &device) {
        return repository->setEnable(device.base, enable);
    });
}

QCoro::Task<bool> HwEqualizerUseCases::setDspEnable(bool dspEnable)
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, dspEnable](const DeviceTarget &device) {
        return repository->setDspEnable(device.base, dspEnable);
    });
}

QCoro::Task<bool> HwEqualizerUseCases::setAdvanced(HwEqAdvancedState chain)
{
    const HwEqualizerRepository *repository = &m_repository;
    // Sends the complete chain, unlike applyAdvanced(). The JSON is left non-const so that the
    // capture below can move it; from a const object std::move would copy.
    Json settings = chain.toSetJson();
    return m_calls.busyWrite(
        [repository, settings = std::move(settings)](
            const DeviceTarget &device) { return repository->setAdvanced(device.base, settings); });
}

QCoro::Task<bool> HwEqualizerUseCases::setPreset(int presetIndex)
{
    const HwEqualizerRepository *repository = &m_repository;
    return m_calls.busyWrite([repository, presetIndex](const DeviceTarget &device) {
        return repository->setPreset(device.base, presetIndex);
    });
}

QCoro::Task<bool> HwEqualizerUseCases::setCustomBands(QList<HwEqBand> bands, int presetIndex)
{
    const HwEqualizerRepository *repository = &m_repository;
    // Converted before the request is made, so the lambda carries finished JSON and the slot
    // number and no longer needs the bands.
    Json list = uiBandsToApi(bands);
    return m_calls.busyWrite(
        [repository, list = std::move(list), presetIndex](const DeviceTarget &device) {
            return repository->setCustomBands(device.base, list, presetIndex);
        });
}

} // namespace orvia

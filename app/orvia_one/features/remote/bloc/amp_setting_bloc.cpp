#include "orvia_one/features/remote/bloc/amp_setting_bloc.h"

#include "core/json.h"
#include "core/lenient_json.h"
#include "services/records/amp_network_crypto.h"
#include "usecases/amp_use_cases.h"

#include <cmath>
#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A version text as a number; none when absent or not a decimal number.
std::optional<double> versionNumber(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double number = text->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

QString withoutVs(const QString &version)
{
    QString stripped = version;
    stripped.remove(u'v').remove(u'V');
    return stripped;
}

} // namespace ORVIA_UNIT
} // namespace

bool AmpSettingState::hasFirmwareUpdate() const
{
    const std::optional<QString> current = ampAll && ampAll->fw_version
        ? std::optional(ORVIA_UNIT::withoutVs(*ampAll->fw_version))
        : std::nullopt;
    const std::optional<double> now = ORVIA_UNIT::versionNumber(current);
    // The latest version is compared as the firmware server writes it.
    const std::optional<double> latest = ORVIA_UNIT::versionNumber(latestFirmwareVersion);
    return now && latest && *now < *latest;
}

AmpSettingState AmpSettingState::copyWith(const Patch &p) const
{
    AmpSettingState next = *this;
    if (p.status)
        next.status = *p.status;
    if (p.ampAll)
        next.ampAll = *p.ampAll;
    if (p.latestFirmwareVersion)
        next.latestFirmwareVersion = *p.latestFirmwareVersion;
    if (p.firmwareUrl)
        next.firmwareUrl = *p.firmwareUrl;
    if (p.firmwareChecksum)
        next.firmwareChecksum = *p.firmwareChecksum;
    if (p.resolvedSsid)
        next.resolvedSsid = *p.resolvedSsid;
    if (p.resolvedRssi)
        next.resolvedRssi = *p.resolvedRssi;
    if (p.resolvedAddr)
        next.resolvedAddr = *p.resolvedAddr;
    if (p.resolvedMac)
        next.resolvedMac = *p.resolvedMac;
    return next;
}

AmpSettingBloc::AmpSettingBloc(Inputs inputs, QObject *parent)
    : Bloc(AmpSettingState{}, parent), m_inputs(std::move(inputs))
{
    Q_ASSERT(m_inputs.amp);
    on(&AmpSettingBloc::onFetch);
    on(&AmpSettingBloc::onPowerMode);
    on(&AmpSettingBloc::onPureLock);
    on(&AmpSettingBloc::onAutoShutdown);
    on(&AmpSettingBloc::onVolSpeed);
    on(&AmpSettingBloc::onFuncMode);
    on(&AmpSettingBloc::onFirmwareUpdate);
}

AmpSettingBloc::~AmpSettingBloc() = default;

bool AmpSettingBloc::isLegacyOta(const QString &model, const std::optional<QString> &version)
{
    if (!version)
        return false;
    const std::optional<double> number = ORVIA_UNIT::versionNumber(ORVIA_UNIT::withoutVs(*version));
    if (!number)
        return false;
    const double rounded = std::round(*number * 100.0) / 100.0;
    if (model == u"TB190"_s)
        return rounded < 1.83;
    if (model == u"TB290"_s)
        return rounded < 2.53;
    return false;
}

AmpSettingState::Patch AmpSettingBloc::networkOf(const std::optional<AmpAllData> &all) const
{
    if (!all)
        return {};
    if (m_inputs.crypto) {
        const std::optional<Json> network
            = m_inputs.crypto->decryptNetworkData(all->network_data, all->iv);
        if (network && network->is_object())
            return {.resolvedSsid = presentMemberText(*network, "ssid"),
                .resolvedRssi = presentMemberText(*network, "rssi"),
                .resolvedAddr = presentMemberText(*network, "addr"),
                .resolvedMac = presentMemberText(*network, "mac")};
    }
    return {.resolvedSsid = all->ssid,
        .resolvedRssi = all->rssi,
        .resolvedAddr = all->addr,
        .resolvedMac = all->mac};
}

QCoro::Task<> AmpSettingBloc::onFetch(AmpSettingFetchEvent, Emitter emitter)
{
    if (m_inputs.ampIp.isEmpty()) {
        emitter(AmpSettingState{.status = AmpSettingStatus::disconnected});
        co_return;
    }
    AmpUseCases *amp = m_inputs.amp;
    const QString model = m_inputs.model;
    std::optional<AmpAllData> all;
    std::optional<Json> firmware;
    bool failed = false;
    try {
        QCoro::Task<std::optional<AmpAllData>> reading = amp->fetchAmpAll(m_inputs.ampIp, true);
        all = co_await std::move(reading);
        if (emitter.isDone())
            co_return;
        QCoro::Task<std::optional<Json>> asking = amp->fetchAmpFirmwareInfo(model);
        firmware = co_await std::move(asking);
    } catch (const std::exception &) {
        failed = true;
    }
    if (emitter.isDone())
        co_return;
    if (failed) {
        emitter(state().copyWith({.status = AmpSettingStatus::error}));
        co_return;
    }
    AmpSettingState::Patch patch = networkOf(all);
    patch.status = AmpSettingStatus::loaded;
    patch.ampAll = all;
    if (firmware && firmware->is_object()) {
        patch.latestFirmwareVersion = presentMemberText(*firmware, "version");
        patch.firmwareUrl = presentMemberText(*firmware, "url");
        patch.firmwareChecksum = presentMemberText(*firmware, "checksum");
    }
    emitter(state().copyWith(patch));
}

QCoro::Task<> AmpSettingBloc::applyChange(
    Write write, int value, AmpSettingReply reply, Emitter emitter)
{
    AmpUseCases *amp = m_inputs.amp;
    const QString ip = m_inputs.ampIp;
    bool taken = false;
    try {
        QCoro::Task<bool> writing = (amp->*write)(ip, value);
        taken = co_await std::move(writing);
    } catch (const std::exception &) {
        taken = false;
    }
    if (emitter.isDone()) {
        reply.safeComplete(ResultValue<bool>{});
        co_return;
    }
    if (taken) {
        try {
            QCoro::Task<std::optional<AmpAllData>> reading = amp->fetchAmpAll(ip, true);
            const std::optional<AmpAllData> all = co_await std::move(reading);
            if (!emitter.isDone()) {
                AmpSettingState::Patch patch = networkOf(all);
                patch.ampAll = all;
                emitter(state().copyWith(patch));
            }
        } catch (const std::exception &) {
            // The change was taken; only the fresh read is missing.
        }
    }
    reply.safeComplete(taken ? ResultValue<bool>::fromSuccess(true) : ResultValue<bool>{});
}

QCoro::Task<> AmpSettingBloc::onPowerMode(AmpSettingPowerModeChanged event, Emitter emitter)
{
    return applyChange(&AmpUseCases::setAmpPowerMode, event.value, event.completer, emitter);
}

QCoro::Task<> AmpSettingBloc::onPureLock(AmpSettingPureLockChanged event, Emitter emitter)
{
    return applyChange(&AmpUseCases::setAmpPureLock, event.value, event.completer, emitter);
}

QCoro::Task<> AmpSettingBloc::onAutoShutdown(AmpSettingAutoShutdownChanged event, Emitter emitter)
{
    return applyChange(&AmpUseCases::setAmpAutoShutdown, event.value, event.completer, emitter);
}

QCoro::Task<> AmpSettingBloc::onVolSpeed(AmpSettingVolSpeedChanged event, Emitter emitter)
{
    return applyChange(&AmpUseCases::setAmpVolSpeed, event.value, event.completer, emitter);
}

QCoro::Task<> AmpSettingBloc::onFuncMode(AmpSettingFuncModeChanged event, Emitter emitter)
{
    return applyChange(&AmpUseCases::setAmpFuncMode, event.value, event.completer, emitter);
}

QCoro::Task<> AmpSettingBloc::onFirmwareUpdate(AmpSettingFirmwareUpdateEvent event, Emitter)
{
    const QString url = state().firmwareUrl.value_or(QString());
    const QString checksum = state().firmwareChecksum.value_or(QString());
    if (url.isEmpty() || checksum.isEmpty()) {
        event.completer.safeComplete(ResultValue<bool>{});
        co_return;
    }
    const std::optional<QString> version
        = state().ampAll ? state().ampAll->fw_version : std::nullopt;
    Json body = Json::object();
    if (isLegacyOta(m_inputs.model, version)) {
        body["url"] = toStd(url);
        body["checksum"] = toStd(checksum);
    } else {
        const std::optional<AmpCipherFields> cipher
            = m_inputs.crypto ? m_inputs.crypto->encryptToFields(url) : std::nullopt;
        if (!cipher) {
            event.completer.safeComplete(ResultValue<bool>{});
            co_return;
        }
        body["url"] = toStd(cipher->cipherB64);
        body["checksum"] = toStd(checksum);
        body["iv"] = toStd(cipher->ivB64);
    }
    bool accepted = false;
    try {
        QCoro::Task<bool> sending = m_inputs.amp->setAmpFirmware(m_inputs.ampIp, std::move(body));
        accepted = co_await std::move(sending);
    } catch (const std::exception &) {
        accepted = false;
    }
    event.completer.safeComplete(
        accepted ? ResultValue<bool>::fromSuccess(true) : ResultValue<bool>{});
}

void AmpSettingBloc::blocToFetch()
{
    add(AmpSettingFetchEvent{});
}

} // namespace orvia

#include "moc_amp_setting_bloc.cpp"

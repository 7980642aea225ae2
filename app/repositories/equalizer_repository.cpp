#include "repositories/equalizer_repository.h"

#include "core/logging.h"
#include "repositories/refused_command.h"
#include "repositories/repository_mixin.h"
#include "services/http/orvia_http_dio.h"
#include "services/streamer/orvia_equalizer_dio_service.h"
#include "services/streamer/orvia_hw_equalizer_dio_service.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<ResultValue<EqualizerToggleData>> EqualizerRepository::fetchToggle(QString base) const
{
    return RepositoryMixin::plainValue(service().fetchToggle(std::move(base)));
}

QCoro::Task<ResultValue<EqualizerGainData>> EqualizerRepository::fetchGain(
    QString base, int eqMode) const
{
    return RepositoryMixin::plainValue(service().fetchGain(std::move(base), eqMode));
}

QCoro::Task<ResultValue<EqualizerFreqData>> EqualizerRepository::fetchFreq(
    QString base, int eqMode) const
{
    return RepositoryMixin::plainValue(service().fetchFreq(std::move(base), eqMode));
}

QCoro::Task<ResultValue<EqualizerWidthData>> EqualizerRepository::fetchWidth(
    QString base, int eqMode) const
{
    return RepositoryMixin::plainValue(service().fetchWidth(std::move(base), eqMode));
}

QCoro::Task<ResultValue<EqualizerVisibilityData>> EqualizerRepository::fetchVisibility(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchVisibility(std::move(base)));
}

QCoro::Task<ResultValue<bool>> EqualizerRepository::setEnable(QString base, bool enable) const
{
    return RepositoryMixin::command(service().setEnable(std::move(base), enable));
}

QCoro::Task<ResultValue<bool>> EqualizerRepository::savePreset(QString base, QList<int> bandFreqArr,
    QList<double> bandWidthArr, int eqMode, QList<int> gainValue) const
{
    return RepositoryMixin::command(service().savePreset(std::move(base), std::move(bandFreqArr),
        std::move(bandWidthArr), eqMode, std::move(gainValue)));
}

QCoro::Task<ResultValue<bool>> EqualizerRepository::selectMode(QString base, int eqMode) const
{
    return RepositoryMixin::command(service().selectMode(std::move(base), eqMode));
}

QCoro::Task<ResultValue<bool>> EqualizerRepository::setGain(QString base, int band, int gain) const
{
    return RepositoryMixin::command(service().setGain(std::move(base), band, gain));
}

QCoro::Task<ResultValue<bool>> EqualizerRepository::saveExplicit(QString base,
    QList<int> bandFreqArr, QList<double> bandWidthArr, int eqMode, QList<int> gainValue) const
{
    return RepositoryMixin::command(service().saveExplicit(std::move(base), std::move(bandFreqArr),
        std::move(bandWidthArr), eqMode, std::move(gainValue)));
}

QCoro::Task<ResultValue<bool>> EqualizerRepository::pushFreq(
    QString base, int eqMode, QList<int> bandFreqArr) const
{
    return RepositoryMixin::command(
        service().pushFreq(std::move(base), eqMode, std::move(bandFreqArr)));
}

QCoro::Task<ResultValue<bool>> EqualizerRepository::pushWidth(
    QString base, int eqMode, QList<double> bandWidthArr) const
{
    return RepositoryMixin::command(
        service().pushWidth(std::move(base), eqMode, std::move(bandWidthArr)));
}

QCoro::Task<ResultValue<std::optional<bool>>> HwEqualizerRepository::fetchEnable(QString base) const
{
    return RepositoryMixin::plainValue(service().fetchEnable(std::move(base)));
}

QCoro::Task<ResultValue<std::optional<bool>>> HwEqualizerRepository::fetchDspEnable(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchDspEnable(std::move(base)));
}

QCoro::Task<ResultValue<std::optional<Json>>> HwEqualizerRepository::fetchAdvanced(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchAdvanced(std::move(base)));
}

QCoro::Task<ResultValue<std::optional<Json>>> HwEqualizerRepository::fetchBands(QString base) const
{
    return RepositoryMixin::plainValue(service().fetchBands(std::move(base)));
}

QCoro::Task<ResultValue<std::optional<Json>>> HwEqualizerRepository::fetchPresetDetail(
    QString base, int presetIndex) const
{
    return RepositoryMixin::plainValue(service().fetchPresetDetail(std::move(base), presetIndex));
}

QCoro::Task<ResultValue<bool>> HwEqualizerRepository::setEnable(QString base, bool enable) const
{
    return refusedCommand<HwEqualizerCommandError>(
        service().setEnable(std::move(base), Json(enable)));
}

QCoro::Task<ResultValue<bool>> HwEqualizerRepository::setDspEnable(
    QString base, bool dspEnable) const
{
    return refusedCommand<HwEqualizerCommandError>(
        service().setDspEnable(std::move(base), Json(dspEnable)));
}

QCoro::Task<ResultValue<bool>> HwEqualizerRepository::setAdvanced(QString base, Json settings) const
{
    return refusedCommand<HwEqualizerCommandError>(
        service().set(std::move(base), std::move(settings)));
}

QCoro::Task<ResultValue<bool>> HwEqualizerRepository::setPreset(QString base, int presetIndex) const
{
    return refusedCommand<HwEqualizerCommandError>(
        service().setPreset(std::move(base), presetIndex));
}

QCoro::Task<ResultValue<bool>> HwEqualizerRepository::setCustomBands(
    QString base, Json bands, int presetIndex) const
{
    return refusedCommand<HwEqualizerCommandError>(
        service().setCustomBands(std::move(base), std::move(bands), presetIndex));
}

QCoro::Task<ResultValue<bool>> HwEqualizerRepository::apply(QString base, Json command) const
{
    return refusedCommand<HwEqualizerCommandError>(
        service().apply(std::move(base), std::move(command)));
}

} // namespace orvia

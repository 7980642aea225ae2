#include "repositories/setting_repositories.h"

#include "core/logging.h"
#include "repositories/repository_mixin.h"
#include "services/http/orvia_http_dio.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

DisplaySettingRepository::DisplaySettingRepository(OrviaHttpDio &http) : m_http(http)
{
    Logging::d(u"DisplaySettingRepository Init"_s);
}

OrviaDisplaySettingDioService &DisplaySettingRepository::service() const
{
    return m_http.getService<OrviaDisplaySettingDioService>();
}

QCoro::Task<ResultValue<DisplayBrightnessData>> DisplaySettingRepository::fetchBrightness(
    QString base, std::optional<QString> token) const
{
    return RepositoryMixin::plainValue(
        service().fetchBrightness(std::move(base), std::move(token)));
}

QCoro::Task<ResultValue<bool>> DisplaySettingRepository::setBrightness(QString base,
    std::optional<int> aodBrightness, bool aodValue, std::optional<int> brightness,
    std::optional<QString> token) const
{
    return RepositoryMixin::command(service().setBrightness(
        std::move(base), aodBrightness, aodValue, brightness, std::move(token)));
}

QCoro::Task<ResultValue<DisplayControlInfo>> DisplaySettingRepository::fetchControlInfo(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchControlInfo(std::move(base)));
}

StreamingSettingRepository::StreamingSettingRepository(OrviaHttpDio &http) : m_http(http)
{
    Logging::d(u"StreamingSettingRepository Init"_s);
}

OrviaStreamingSettingDioService &StreamingSettingRepository::service() const
{
    return m_http.getService<OrviaStreamingSettingDioService>();
}

QCoro::Task<ResultValue<StreamingControlInfo>> StreamingSettingRepository::fetchControlInfo(
    QString base) const
{
    return RepositoryMixin::plainValue(service().fetchControlInfo(std::move(base)));
}

QCoro::Task<ResultValue<bool>> StreamingSettingRepository::restartSpotify(
    QString base, int value) const
{
    return RepositoryMixin::command(service().restartSpotify(std::move(base), value));
}

QCoro::Task<ResultValue<bool>> StreamingSettingRepository::restartQobuzConnect(
    QString base, int value) const
{
    return RepositoryMixin::command(service().restartQobuzConnect(std::move(base), value));
}

} // namespace orvia

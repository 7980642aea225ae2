/*
 * Forwards radio calls to one service, adding the member token to the calls that take it. Callers
 * choose the streamer by passing `base`, which goes on unchecked, so an empty one from
 * controlBase() has to be caught before the call. The methods are plain functions, not coroutines:
 * the member token is read when the call is made, and the service's task goes straight back to the
 * caller.
 */
#include "usecases/radio_interceptor.h"

namespace orvia {

RadioInterceptor::RadioInterceptor(Inputs inputs)
    : m_service(inputs.service)
    , m_calls(std::move(inputs.connection))
    , m_memberToken(std::move(inputs.memberToken))
{ }

QString RadioInterceptor::controlBase() const
{
    const std::optional<DeviceTarget> device = m_calls.target();
    return device ? device->base : QString();
}

std::optional<QString> RadioInterceptor::connectionToken() const
{
    return m_calls.connection().orviaToken;
}

QString RadioInterceptor::memberToken() const
{
    // An unset callback is tested first because calling an empty std::function throws; unset and
    // "no token" both end as an empty string.
    return m_memberToken ? m_memberToken().value_or(QString()) : QString();
}

QCoro::Task<RadioUserChannels> RadioInterceptor::userChannels(QString base, QString filter) const
{
    return m_service.getUserChannels(std::move(base), std::move(filter), memberToken());
}

QCoro::Task<bool> RadioInterceptor::addChannel(QString base, QString name, QString url) const
{
    // The service wants the token before `url`; both are strings, so swapping them would still
    // compile.
    return m_service.addChannel(std::move(base), std::move(name), memberToken(), std::move(url));
}

QCoro::Task<bool> RadioInterceptor::deleteChannels(QString base, QList<RadioChItem> channels) const
{
    return m_service.deleteChannels(std::move(base), std::move(channels), memberToken());
}

QCoro::Task<bool> RadioInterceptor::setFavorite(QString base, Json body) const
{
    return m_service.setFavorite(std::move(base), std::move(body), memberToken());
}

QCoro::Task<> RadioInterceptor::setCountry(QString base, RadioCountry country) const
{
    return m_service.setCountry(std::move(base), std::move(country), memberToken());
}

QCoro::Task<> RadioInterceptor::play(QString base, QList<RadioChItem> channels,
    RadioCountry country, std::optional<QString> radioToken, int position) const
{
    return m_service.play(
        std::move(base), std::move(channels), std::move(country), std::move(radioToken), position);
}

QCoro::Task<std::optional<QString>> RadioInterceptor::deviceRadioToken(QString base) const
{
    return m_service.getDeviceOrviaToken(std::move(base), memberToken());
}

QCoro::Task<QList<RadioCountry>> RadioInterceptor::countries(
    std::optional<QString> radioToken) const
{
    // An absent radio token stays absent, while an absent member token arrives as an empty string.
    return m_service.getCountries(std::move(radioToken), memberToken());
}

QCoro::Task<QList<RadioChItem>> RadioInterceptor::countryChannels(
    QString countryId, std::optional<QString> radioToken) const
{
    return m_service.getCountryChannels(std::move(countryId), std::move(radioToken), memberToken());
}

} // namespace orvia

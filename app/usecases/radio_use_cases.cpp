/*
 * Turns each radio action into one service call and keeps no channels, countries or radio tokens
 * between calls. What one step returns, such as a radio token, has to be passed by the caller into
 * the next. Since no method here awaits the service's task, its result and its failures reach the
 * caller unchanged.
 */
#include "usecases/radio_use_cases.h"

namespace orvia {

RadioUseCases::RadioUseCases(Inputs inputs)
    : m_service(inputs.service)
    , m_calls(std::move(inputs.connection))
    , m_memberToken(std::move(inputs.memberToken))
{ }

QString RadioUseCases::controlBase() const
{
    const std::optional<DeviceTarget> device = m_calls.target();
    return device ? device->base : QString();
}

std::optional<QString> RadioUseCases::connectionToken() const
{
    // Left optional, unlike memberToken(), so a caller can tell a missing token from an empty one.
    return m_calls.connection().orviaToken;
}

QString RadioUseCases::memberToken() const
{
    // With no callback set, or one that returns nothing, the result is an empty string, so the
    // service calls below need no separate signed-out path.
    return m_memberToken ? m_memberToken().value_or(QString()) : QString();
}

QCoro::Task<RadioUserChannels> RadioUseCases::userChannels(QString base, QString filter) const
{
    return m_service.getUserChannels(std::move(base), std::move(filter), memberToken());
}

QCoro::Task<bool> RadioUseCases::addChannel(QString base, QString name, QString url) const
{
    return m_service.addChannel(std::move(base), std::move(name), memberToken(), std::move(url));
}

QCoro::Task<bool> RadioUseCases::deleteChannels(QString base, QList<RadioChItem> channels) const
{
    return m_service.deleteChannels(std::move(base), std::move(channels), memberToken());
}

QCoro::Task<bool> RadioUseCases::setFavorite(QString base, Json body) const
{
    return m_service.setFavorite(std::move(base), std::move(body), memberToken());
}

QCoro::Task<> RadioUseCases::setCountry(QString base, RadioCountry country) const
{
    return m_service.setCountry(std::move(base), std::move(country), memberToken());
}

QCoro::Task<> RadioUseCases::play(QString base, QList<RadioChItem> channels, RadioCountry country,
    std::optional<QString> radioToken, int position) const
{
    // The one service call here that carries no member token; `radioToken` is handed on as given,
    // present or not.
    return m_service.play(
        std::move(base), std::move(channels), std::move(country), std::move(radioToken), position);
}

QCoro::Task<std::optional<QString>> RadioUseCases::deviceRadioToken(QString base) const
{
    return m_service.getDeviceOrviaToken(std::move(base), memberToken());
}

QCoro::Task<RadioCountries> RadioUseCases::countries(std::optional<QString> radioToken) const
{
    return m_service.getCountries(std::move(radioToken), memberToken());
}

QCoro::Task<RadioCountryChannels> RadioUseCases::countryChannels(
    QString countryId, std::optional<QString> radioToken) const
{
    // The member token is fetched again here, so a sign-in made after countries() already counts
    // for this call.
    return m_service.getCountryChannels(std::move(countryId), std::move(radioToken), memberToken());
}

} // namespace orvia

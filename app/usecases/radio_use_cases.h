#pragma once

#include "models/radio_records.h"
#include "services/cloud/radio_dio_service.h"
#include "usecases/device_calls.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

// The streamer's own radio list and the maker's radio directory, as the radio screen's state
// holder uses them: the connected streamer's control base and device token, read anew on every
// call, and the signed-in member's token, sent with every call that takes one. Calls that take
// a `base` send to that streamer; callers read it once with controlBase() and keep it for the
// steps of one action.
class RadioUseCases
{
public:
    struct Inputs
    {
        // Must outlive the use case.
        RadioDioService &service;
        // The connection of the loaded connection state, else an empty one.
        std::function<DeviceConnection()> connection;
        // The signed-in member's access token, or nothing.
        std::function<std::optional<QString>()> memberToken = {};
    };

    explicit RadioUseCases(Inputs inputs);

    // Empty while no streamer is connected.
    [[nodiscard]] QString controlBase() const;
    // The current connection's device token.
    [[nodiscard]] std::optional<QString> connectionToken() const;
    // Empty without a signed-in member.
    [[nodiscard]] QString memberToken() const;

    // `filter` "fav" (the favourites) or "etc" (the user's own channels).
    [[nodiscard]] QCoro::Task<RadioUserChannels> userChannels(QString base, QString filter) const;
    [[nodiscard]] QCoro::Task<bool> addChannel(QString base, QString name, QString url) const;
    [[nodiscard]] QCoro::Task<bool> deleteChannels(QString base, QList<RadioChItem> channels) const;
    [[nodiscard]] QCoro::Task<bool> setFavorite(QString base, Json body) const;
    [[nodiscard]] QCoro::Task<> setCountry(QString base, RadioCountry country) const;
    // Failures propagate.
    [[nodiscard]] QCoro::Task<> play(QString base, QList<RadioChItem> channels,
        RadioCountry country, std::optional<QString> radioToken, int position) const;
    // The streamer's own radio token, or nothing.
    [[nodiscard]] QCoro::Task<std::optional<QString>> deviceRadioToken(QString base) const;
    [[nodiscard]] QCoro::Task<RadioCountries> countries(std::optional<QString> radioToken) const;
    [[nodiscard]] QCoro::Task<RadioCountryChannels> countryChannels(
        QString countryId, std::optional<QString> radioToken) const;

private:
    RadioDioService &m_service;
    DeviceCalls m_calls;
    std::function<std::optional<QString>()> m_memberToken;
};

} // namespace orvia

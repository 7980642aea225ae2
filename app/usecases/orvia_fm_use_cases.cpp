/*
 * Guards the FM tuner requests with a check for a connected streamer and turns their exceptions
 * into plain results. Every command goes through send, which looks up the streamer's address and
 * hands it to a small lambda that makes one service call; the tuner read does the same lookup
 * itself. The cloud lists go straight to the service, since they need no address. The only state
 * is the service reference and the connection lookup, so the calls need no particular order.
 */
#include "usecases/orvia_fm_use_cases.h"

#include <exception>

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The value of `call`, or nothing when it failed.
template<class T>
QCoro::Task<std::optional<T>> valueOrNothing(QCoro::Task<T> call)
{
    std::optional<T> value;
    try {
        // The await has to sit inside the try: a failure within the request comes out at co_await,
        // not where the task was made.
        value.emplace(co_await std::move(call));
    } catch (const std::exception &) {
        value.reset();
    }
    co_return value;
}

// A command has no value to give back, so finishing without an exception is what counts as
// success.
QCoro::Task<bool> wentThrough(QCoro::Task<> call)
{
    try {
        co_await std::move(call);
    } catch (const std::exception &) {
        co_return false;
    }
    co_return true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

OrviaFmUseCases::OrviaFmUseCases(Inputs inputs)
    : m_service(inputs.service), m_calls(std::move(inputs.connection))
{ }

bool OrviaFmUseCases::hasStreamer() const
{
    return m_calls.target().has_value();
}

QCoro::Task<std::optional<Json>> OrviaFmUseCases::fetchData() const
{
    const std::optional<DeviceTarget> device = m_calls.target();
    // This function is not a coroutine, so the empty answer must be wrapped in a task of its own.
    // The lambda captures nothing, so its coroutine depends on no closure that is gone after the
    // return.
    if (!device)
        return []() -> QCoro::Task<std::optional<Json>> { co_return std::nullopt; }();
    return valueOrNothing(m_service.getData(device->base));
}

QCoro::Task<bool> OrviaFmUseCases::send(Command command) const
{
    // Read once, so the check and the address handed to the command come from the same connection
    // state.
    const std::optional<DeviceTarget> device = m_calls.target();
    if (!device)
        return []() -> QCoro::Task<bool> { co_return false; }();
    return wentThrough(command(m_service, device->base));
}

QCoro::Task<bool> OrviaFmUseCases::powerOnOff(bool on) const
{
    return send([on](OrviaFmDioService &service, QString base) {
        return service.powerOnOff(std::move(base), on);
    });
}

QCoro::Task<bool> OrviaFmUseCases::play(int channelIndex) const
{
    return send([channelIndex](OrviaFmDioService &service, QString base) {
        return service.play(std::move(base), channelIndex);
    });
}

QCoro::Task<bool> OrviaFmUseCases::playFav(int slot) const
{
    return send([slot](OrviaFmDioService &service, QString base) {
        return service.playFav(std::move(base), slot);
    });
}

QCoro::Task<bool> OrviaFmUseCases::playHz(double hz) const
{
    return send([hz](OrviaFmDioService &service, QString base) {
        return service.playHz(std::move(base), hz);
    });
}

QCoro::Task<bool> OrviaFmUseCases::setFavorite(int countryId, int slot, double hz) const
{
    return send([countryId, slot, hz](OrviaFmDioService &service, QString base) {
        return service.setFavorite(std::move(base), countryId, slot, hz);
    });
}

QCoro::Task<bool> OrviaFmUseCases::setCountry(int countryId) const
{
    return send([countryId](OrviaFmDioService &service, QString base) {
        return service.setCountry(std::move(base), countryId);
    });
}

QCoro::Task<bool> OrviaFmUseCases::setRegion(QString cityName, int countryId, int regionId) const
{
    return send([cityName = std::move(cityName), countryId, regionId](
                    OrviaFmDioService &service, QString base) {
        return service.setRegion(std::move(base), cityName, countryId, regionId);
    });
}

QCoro::Task<std::optional<QList<FmCountry>>> OrviaFmUseCases::fetchCountries() const
{
    // An empty list is passed on as a value; nothing means that the request failed.
    return valueOrNothing(m_service.getCountries());
}

QCoro::Task<std::optional<QList<FmChannel>>> OrviaFmUseCases::fetchChannels(
    std::optional<int> countryId) const
{
    return valueOrNothing(m_service.getChannels(countryId));
}

QCoro::Task<std::optional<QList<FmRegion>>> OrviaFmUseCases::fetchRegions() const
{
    return valueOrNothing(m_service.getRegions());
}

} // namespace orvia

#pragma once

#include "core/busy_controller.h"
#include "core/device_connection.h"
#include "core/result_value.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

struct DioServices;

// What most device-control use cases are made with. All must outlive the use case.
struct DeviceUseCaseInputs
{
    DioServices &services;
    // The busy counter that their stored changes run under.
    BusyController &busy;
    // The connection of the loaded connection state, else an empty one.
    std::function<DeviceConnection()> connection = {};
};

// The connected streamer as one call of a device-control use case addresses it.
struct DeviceTarget
{
    QString base; // the control API base
    std::optional<QString> token = {}; // the device token, when the connection has one
};

// What the device-control use cases share: the connection, read anew on every call, the
// busy counter their stored changes run under, and the few ways they reduce a repository's
// result. A call never reaches the streamer while no streamer is connected (no control API
// base); it then gets the missing-streamer result.
class DeviceCalls
{
public:
    template<class T>
    using Call = std::function<QCoro::Task<ResultValue<T>>(const DeviceTarget &)>;

    // `busy` must outlive this; null for a use case that only reads, whose busy operations
    // then run without the overlay.
    explicit DeviceCalls(
        std::function<DeviceConnection()> connection, BusyController *busy = nullptr);

    [[nodiscard]] DeviceConnection connection() const;
    // Nothing while no streamer is connected.
    [[nodiscard]] std::optional<DeviceTarget> target() const;

    // No data and the error "no_connected_device", status 0.
    [[nodiscard]] static ErrorValue missingStreamer();

    // The repository's result as it is.
    template<class T>
    [[nodiscard]] QCoro::Task<ResultValue<T>> result(Call<T> call) const;
    // The same as one device send: the busy overlay shows while it runs, also when it turns
    // out that no streamer is connected.
    template<class T>
    [[nodiscard]] QCoro::Task<ResultValue<T>> busyResult(Call<T> call) const;

    // The data, or nothing when the call failed; the error is dropped.
    template<class T>
    [[nodiscard]] QCoro::Task<std::optional<T>> read(Call<T> call) const;
    // read() for a call whose own value may be absent: nothing then too.
    template<class T>
    [[nodiscard]] QCoro::Task<std::optional<T>> readOptional(Call<std::optional<T>> call) const;
    // Whether the call went through; the error is dropped.
    [[nodiscard]] QCoro::Task<bool> write(Call<bool> call) const;
    [[nodiscard]] QCoro::Task<bool> busyWrite(Call<bool> call) const;

private:
    std::function<DeviceConnection()> m_connection;
    BusyController *m_busy;
};

template<class T>
QCoro::Task<ResultValue<T>> DeviceCalls::result(Call<T> call) const
{
    const std::optional<DeviceTarget> device = target();
    if (!device)
        co_return ResultValue<T>::fromError(missingStreamer());
    QCoro::Task<ResultValue<T>> request = call(*device);
    co_return co_await std::move(request);
}

template<class T>
QCoro::Task<ResultValue<T>> DeviceCalls::busyResult(Call<T> call) const
{
    if (!m_busy) {
        QCoro::Task<ResultValue<T>> request = result<T>(std::move(call));
        co_return co_await std::move(request);
    }
    QCoro::Task<ResultValue<T>> sending
        = m_busy->runSend([this, call = std::move(call)] { return result<T>(call); });
    co_return co_await std::move(sending);
}

// read() and readOptional() make the call themselves rather than through result() and read():
// one coroutine per value type instead of two or three.
template<class T>
QCoro::Task<std::optional<T>> DeviceCalls::read(Call<T> call) const
{
    const std::optional<DeviceTarget> device = target();
    if (!device)
        co_return std::nullopt;
    QCoro::Task<ResultValue<T>> request = call(*device);
    ResultValue<T> answer = co_await std::move(request);
    if (answer.error)
        co_return std::nullopt;
    co_return std::move(answer.data);
}

template<class T>
QCoro::Task<std::optional<T>> DeviceCalls::readOptional(Call<std::optional<T>> call) const
{
    const std::optional<DeviceTarget> device = target();
    if (!device)
        co_return std::nullopt;
    QCoro::Task<ResultValue<std::optional<T>>> request = call(*device);
    ResultValue<std::optional<T>> answer = co_await std::move(request);
    if (answer.error || !answer.data)
        co_return std::nullopt;
    co_return std::move(*answer.data);
}

} // namespace orvia

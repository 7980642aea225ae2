#pragma once

#include "repositories/music_repository.h"
#include "usecases/device_calls.h"

#include <QCoroTask>

#include <functional>

namespace orvia {

class BusyController;
struct DioServices;

// The streamer's music play type (what a tap on a track does to the queue: 12 replace,
// 13 add last, 15 add and play, 16 add next; other codes are kept as reported), mirrored so
// that the content screens can read it at once when the user taps.
//
// Failures are never passed on: a failed read keeps the last known value, a failed change
// answers false and keeps it too. The value is not cleared when the streamer changes; the
// next successful read or change replaces it.
class MusicPlayTypeUseCases
{
public:
    using Inputs = DeviceUseCaseInputs;

    static constexpr int DefaultType = 15;

    explicit MusicPlayTypeUseCases(Inputs inputs);

    MusicPlayTypeUseCases(const MusicPlayTypeUseCases &) = delete;
    MusicPlayTypeUseCases &operator=(const MusicPlayTypeUseCases &) = delete;

    // Reads the streamer's play type; answers the value known afterwards.
    [[nodiscard]] QCoro::Task<int> fetch();
    // A device send; the value becomes what the streamer reports back, else `type`.
    [[nodiscard]] QCoro::Task<bool> setType(int type);

    [[nodiscard]] int currentType() const { return m_currentType; }

private:
    // The send itself, run inside the busy period.
    [[nodiscard]] QCoro::Task<bool> sendType(int type);

    MusicRepository m_repository;
    BusyController &m_busy;
    DeviceCalls m_calls;
    int m_currentType = DefaultType;
};

// Nothing to do yet: the screens are offered it with the other use cases.
class MediaMetadataUseCases
{
};

} // namespace orvia

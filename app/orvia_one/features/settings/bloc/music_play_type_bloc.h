#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/event_controller.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QString>

namespace orvia {

class MusicPlayTypeUseCases;

// One choice of what a tap on a list item does, in the order both dialogs list them.
struct MusicPlayTypeOption
{
    int code;
    const char *labelKey;
    const char *descriptionKey;
};

// The seven play types the streamer knows.
[[nodiscard]] const QList<MusicPlayTypeOption> &musicPlayTypeOptions();
// The label key of `code`; empty for a code that is none of the seven.
[[nodiscard]] QString musicPlayTypeLabelKey(int code);

struct MusicPlayTypeState
{
    bool isLoading = true;
    int current = 0;

    friend bool operator==(const MusicPlayTypeState &, const MusicPlayTypeState &) = default;
};

struct MusicPlayTypeLoadEvent
{
};
struct MusicPlayTypeSetEvent
{
    int code = 0;
    Completer<bool> completer = {};
};

// The play type row's holder: reads the streamer's code, shows a new pick at once and returns
// to the old code when the streamer refuses it. A "music_play_type_change" notice reloads it
// while it lives. The code the taps use lives in the interceptor, not here.
class MusicPlayTypeBloc : public ORVIA_BLOC(MusicPlayTypeState)
{
    Q_OBJECT

public:
    // Both must outlive the holder.
    MusicPlayTypeBloc(
        MusicPlayTypeUseCases &interceptor, EventController &events, QObject *parent = nullptr);
    ~MusicPlayTypeBloc() override;

    void close() override;

private:
    Q_DISABLE_COPY_MOVE(MusicPlayTypeBloc)

    QCoro::Task<> onLoad(MusicPlayTypeLoadEvent event, Emitter emitter);
    QCoro::Task<> onSet(MusicPlayTypeSetEvent event, Emitter emitter);

    MusicPlayTypeUseCases &m_interceptor;
    EventSubscription m_notices;
};

} // namespace orvia

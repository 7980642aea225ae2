/*
 * Holds the table of play types and the state behind the row that picks one. Load and set events
 * each run as a coroutine that emits an interim state, waits for the use cases and emits the
 * outcome. A notice from the streamer is turned into a load event, so outside changes take the
 * same path as a first read.
 */
#include "orvia_one/features/settings/bloc/music_play_type_bloc.h"

#include "orvia_one/app_state/events/app_events.h"
#include "usecases/music_play_type_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

const QList<MusicPlayTypeOption> &musicPlayTypeOptions()
{
    static const QList<MusicPlayTypeOption> options = {
        {13, "a_song_music_play_queue_last_add", "queue_last_add_info"},
        {12, "a_song_music_play_queue_clean_add", "queue_clean_add_info"},
        {15, "a_song_music_play_queue_direct", "queue_direct_info"},
        {16, "a_song_music_play_queue_next_add", "queue_next_add_info"},
        {17, "add_queue_from_end", "add_queue_from_end_info"},
        {18, "clean_and_queue_from_end", "clean_and_queue_from_end_info"},
        {19, "next_add_queue_from_end", "next_add_queue_last_add_info"},
    };
    return options;
}

QString musicPlayTypeLabelKey(int code)
{
    for (const MusicPlayTypeOption &option : musicPlayTypeOptions())
        if (option.code == code)
            return QString::fromLatin1(option.labelKey);
    return {};
}

// The first state shows the code the interceptor already has, marked as loading. No load is queued
// here, so the flag stays set until a load event has been handled.
MusicPlayTypeBloc::MusicPlayTypeBloc(
    MusicPlayTypeUseCases &interceptor, EventController &events, QObject *parent)
    : Bloc({.isLoading = true, .current = interceptor.currentType()}, parent)
    , m_interceptor(interceptor)
{
    on(&MusicPlayTypeBloc::onLoad);
    on(&MusicPlayTypeBloc::onSet);
    m_notices = events.subscribe<DeviceNotiEvent>(this, [this](const DeviceNotiEvent &event) {
        if (event.messageType == u"music_play_type_change"_s)
            add(MusicPlayTypeLoadEvent{});
    });
}

MusicPlayTypeBloc::~MusicPlayTypeBloc()
{
    // Covers a holder destroyed without close(); after a close() this is a second cancel.
    m_notices.cancel();
}

void MusicPlayTypeBloc::close()
{
    m_notices.cancel();
    Bloc::close();
}

QCoro::Task<> MusicPlayTypeBloc::onLoad(MusicPlayTypeLoadEvent, Emitter emitter)
{
    emitter(MusicPlayTypeState{.isLoading = true, .current = state().current});
    const int code = co_await m_interceptor.fetch();
    if (!emitter.isDone())
        emitter(MusicPlayTypeState{.isLoading = false, .current = code});
}

QCoro::Task<> MusicPlayTypeBloc::onSet(MusicPlayTypeSetEvent event, Emitter emitter)
{
    // The old code has to be read before the next line replaces the state. With 13 shown and 16
    // picked, the row shows 16 at once and goes back to 13 if the call answers false.
    const int old = state().current;
    emitter(MusicPlayTypeState{.isLoading = state().isLoading, .current = event.code});
    const bool done = co_await m_interceptor.setType(event.code);
    if (!emitter.isDone()) {
        // The streamer may settle on another code than the one picked; the row shows the one
        // a tap now uses.
        const int shown = done ? m_interceptor.currentType() : old;
        // isLoading is read again after the wait, so a change made to it meanwhile is kept.
        emitter(MusicPlayTypeState{.isLoading = state().isLoading, .current = shown});
    }
    // Completed even when the emitter is done, so whoever waits on the pick still gets its answer.
    event.completer.safeComplete(done);
}

} // namespace orvia

#include "moc_music_play_type_bloc.cpp"

/*
 * Loads the video genres together with the member's preferred genre ids, saves a changed
 * preference, and holds the rules for picking genres. The public calls queue an event that carries
 * a completer and return its future; the handlers do the work, emit the new state and complete
 * that reply. A save is taken only in the loaded phase, so a fetch has to finish first. The picks
 * class works apart from the bloc's state and shares only its limit on the number of picks.
 */
#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_genre_bloc.h"

#include "core/clamped_number.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/shared/util/bounded_wait.h"
#include "sources/tube_member_content.h"

#include <QPointer>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using GenreState = ZiruzIruzGenreState;

// Shared by onFetch() and readBoth() through a shared_ptr, so a read still running after the time
// limit has a valid place to write to.
struct Read
{
    QList<Json> genres;
    QList<qint64> preferred;
};

// Both reads started at once, awaited together.
QCoro::Task<> readBoth(TubeMemberContent *tube, std::shared_ptr<Read> read)
{
    // A QCoro task starts running when it is created, so both requests are under way before the
    // first co_await.
    QCoro::Task<QList<Json>> genres = tube->genreList();
    QCoro::Task<QList<qint64>> preferred = tube->genrePreference();
    std::exception_ptr failure;
    try {
        read->genres = co_await std::move(genres);
    } catch (...) {
        // Kept rather than thrown at once, so the second read is still awaited to its end.
        failure = std::current_exception();
    }
    try {
        read->preferred = co_await std::move(preferred);
    } catch (...) {
        // If both reads fail, the failure of the genre list is the one reported.
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

qint64 ziruzIruzGenreId(const Json &genre)
{
    const Json *id = firstPresentMember(genre, {"genreId", "id"});
    // An id given as text, such as "12", is not converted and gives 0, the same as a missing id.
    if (!id || !id->is_number())
        return 0;
    return clampedInteger(*id);
}

QString ziruzIruzGenreLabel(const Json &genre)
{
    const QString label = memberText(genre, "genreName");
    // "genreName" wins; "name" is used when it is missing or empty.
    return label.isEmpty() ? memberText(genre, "name") : label;
}

ZiruzIruzGenreBloc::ZiruzIruzGenreBloc(Inputs inputs, QObject *parent)
    : Bloc(GenreState{}, parent), m_in(inputs)
{
    on<ZiruzIruzGenreFetchEvent>(&ZiruzIruzGenreBloc::onFetch);
    on<ZiruzIruzGenreSaveEvent>(&ZiruzIruzGenreBloc::onSave);
}

ZiruzIruzGenreBloc::~ZiruzIruzGenreBloc() = default;

QCoro::Task<ResultValue<>> ZiruzIruzGenreBloc::blocToFetch(bool silent)
{
    Completer<ResultValue<>> reply;
    // The event carries a copy of the completer, and completing that copy is what ends the future
    // returned below.
    add(ZiruzIruzGenreFetchEvent{.reply = reply, .silent = silent});
    return reply.future();
}

QCoro::Task<ResultValue<>> ZiruzIruzGenreBloc::blocToSave(QList<qint64> ids)
{
    Completer<ResultValue<>> reply;
    add(ZiruzIruzGenreSaveEvent{.ids = std::move(ids), .reply = reply});
    return reply.future();
}

QCoro::Task<> ZiruzIruzGenreBloc::onFetch(ZiruzIruzGenreFetchEvent event, Emitter emit)
{
    // A silent fetch over loaded genres leaves the page as it is; before the first load even a
    // silent one shows the loading phase. The old lists are carried along, so a reload does not
    // blank the page.
    if (!(event.silent && state().isLoaded()))
        emit(GenreState{.phase = GenreState::Phase::loading,
            .genres = state().genres,
            .preferred = state().preferred});
    auto read = std::make_shared<Read>();
    TubeMemberContent *tube = &m_in.tube;
    // The bloc may be destroyed during the wait, so `self` is checked before the state is touched
    // again.
    QPointer<ZiruzIruzGenreBloc> self(this);
    try {
        // The limit covers both reads as one wait. The function captures the pointer and the
        // shared holder, not the bloc.
        QCoro::Task<> waiting = awaitWithin(
            [tube, read] { return readBoth(tube, read); }, FetchLimit, &m_in.clock, this);
        co_await std::move(waiting);
    } catch (const std::exception &error) {
        Logging::caught(u"ziruzIruz.genreFetch"_s, error);
        // A failure ends the loading phase with empty lists, while a silent fetch over loaded
        // genres keeps what is shown.
        if (self && !emit.isDone() && !state().isLoaded())
            emit(GenreState{.phase = GenreState::Phase::loaded});
        // Completed even when the bloc is gone, so the caller is not left waiting.
        safeComplete(event.reply, ResultValue<>::fromError(ErrorValue::fromException(error)));
        co_return;
    }
    if (self && !emit.isDone()) {
        emit(GenreState{.phase = GenreState::Phase::loaded,
            .genres = std::move(read->genres),
            .preferred = std::move(read->preferred)});
    }
    safeComplete(event.reply, ResultValue<>::fromSuccess(true));
}

QCoro::Task<> ZiruzIruzGenreBloc::onSave(ZiruzIruzGenreSaveEvent event, Emitter emit)
{
    // Refuses a save while genres are loading or another save is running, since either puts the
    // state in another phase. The reply is empty then, not an error.
    if (!state().isLoaded()) {
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    // Copied before the emit below replaces the state; both are needed again after the wait, the
    // old preference for going back on failure.
    const QList<Json> genres = state().genres;
    const QList<qint64> previous = state().preferred;
    emit(GenreState{.phase = GenreState::Phase::saving, .genres = genres, .preferred = previous});
    TubeMemberContent *tube = &m_in.tube;
    try {
        QCoro::Task<> saving = tube->saveGenrePreference(event.ids);
        co_await std::move(saving);
    } catch (const std::exception &error) {
        Logging::caught(u"ziruzIruz.genreSave"_s, error);
        // Puts the previous preference back. After the wait only locals, the event and the emitter
        // are used, not the bloc's members.
        if (!emit.isDone())
            emit(GenreState{
                .phase = GenreState::Phase::loaded, .genres = genres, .preferred = previous});
        // A failed save replies with an empty result, where a failed fetch passes its error on.
        safeComplete(event.reply, ResultValue<>{});
        co_return;
    }
    // The ids that were sent become the preference without being read again.
    if (!emit.isDone())
        emit(GenreState{
            .phase = GenreState::Phase::loaded, .genres = genres, .preferred = event.ids});
    safeComplete(event.reply, ResultValue<>::fromSuccess(true));
}

// Picks

ZiruzIruzGenrePicks::ZiruzIruzGenrePicks(Mode mode, QList<qint64> picks)
    : m_mode(mode), m_ids(std::move(picks))
{ }

// Returns an empty text when the picks changed, or the translation key of the reason when they did
// not.
QString ZiruzIruzGenrePicks::toggle(qint64 id)
{
    if (m_ids.contains(id)) {
        // In selection mode the last pick stays: with only 4 picked, toggling 4 returns the hint
        // and keeps it, while another mode would leave the list empty.
        if (m_mode == Mode::selection && m_ids.size() == 1)
            return u"orvia_tube_genre_select_hint"_s;
        m_ids.removeAll(id);
        return {};
    }
    // Checked only after the removal above, so a pick can still be taken back when the limit is
    // reached.
    if (m_ids.size() >= ZiruzIruzGenreBloc::MaxPicks)
        return u"genre_select_max"_s;
    m_ids.append(id);
    return {};
}

} // namespace orvia

#include "moc_ziruz_iruz_genre_bloc.cpp"

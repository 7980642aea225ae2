/*
 * Runs the app's song search and follows the streamer's recognition state. start() gives each
 * search a new id and stores it as the pending one; a late request failure or time limit compares
 * its id with that before it changes flags. A search can also end through the streamer's
 * notification, a polled play state or cancel(), and these paths use finish() to stop the timer
 * and drop the id. Play states also switch the recognised-song flag for searches started
 * elsewhere.
 */
#include "orvia_one/features/now_playing/bloc/shazam_controller.h"

#include "core/busy_controller.h"
#include "core/detach.h"
#include "orvia_one/features/now_playing/bloc/player_bloc.h"
#include "usecases/player_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

ShazamController::ShazamController(Inputs inputs, QObject *parent)
    : QObject(parent), m_inputs(inputs)
{
    PlayerBloc *player = &m_inputs.player;
    const auto sync = [this, player] {
        syncFromPlayback(player->state().isLoaded ? player->state().playback : PlaybackState{});
    };
    connect(player, &PlayerBloc::stateChanged, this, sync);
    // The signal tells only of later changes, so the state already present is taken over once
    // here.
    sync();
}

ShazamController::~ShazamController() = default;

QCoro::Task<> ShazamController::toggle()
{
    if (m_shazamActive || m_toggleLocked)
        co_return;
    m_toggleLocked = true;
    // The lock runs on time alone and doesn't wait for the request: a toggle 1.5 s later, with no
    // song showing, ends the pending search and starts another.
    m_toggleUnlock
        = m_inputs.clock.singleShot(ToggleLock, this, [this] { m_toggleLocked = false; });
    QCoro::Task<> starting = start();
    co_await std::move(starting);
}

QCoro::Task<> ShazamController::start()
{
    if (m_shazamActive)
        co_return;
    finish(m_pendingSearch);
    m_searching = true;
    m_hasResult = false;
    Q_EMIT changed();
    // Ids only grow, so a continuation holding an older id no longer matches m_pendingSearch.
    const SearchId search = ++m_lastSearch;
    m_pendingSearch = search;
    m_limitTimer
        = m_inputs.clock.singleShot(SearchLimit, this, [this, search] { onLimitReached(search); });

    QPointer self(this);
    bool failed = false;
    try {
        QCoro::Task<> sending = m_inputs.interceptor.shazamSearch();
        // A request that succeeds ends nothing: the search stays pending until a result, a play
        // state, a cancel or the limit ends it.
        co_await std::move(sending);
    } catch (const std::exception &) {
        failed = true;
    }
    // A failed request ends its own search at once, without a time-out: there is nothing to
    // wait for.
    if (!self || !failed || m_pendingSearch != search)
        co_return;
    m_searching = false;
    finish(search);
    Q_EMIT changed();
}

QCoro::Task<> ShazamController::cancel()
{
    if (!m_shazamActive && !m_searching)
        co_return;
    m_searching = false;
    m_hasResult = false;
    m_shazamActive = false;
    // Dropping the id also keeps a start request that fails later from touching the flags again.
    finish(m_pendingSearch);
    Q_EMIT changed();
    try {
        QCoro::Task<> cancelling = m_inputs.busy.runSend(
            [interceptor = &m_inputs.interceptor] { return interceptor->shazamSearchCancel(); });
        co_await std::move(cancelling);
    } catch (const std::exception &) {
        // The flags are already cleared; the streamer ends its search on its own.
    }
}

void ShazamController::onResultNoti()
{
    m_hasResult = true;
    if (!m_searching)
        return;
    // m_shazamActive is left alone here; syncFromPlayback() sets it once a play state has mode
    // "true" and searching "false".
    m_searching = false;
    finish(m_pendingSearch);
    Q_EMIT changed();
}

void ShazamController::blocToToggle()
{
    detach(toggle(), u"shazam.toggle"_s);
}

void ShazamController::blocToCancel()
{
    detach(cancel(), u"shazam.cancel"_s);
}

void ShazamController::finish(std::optional<SearchId> search)
{
    // The timer stops whatever `search` is, so callers pass the pending id or first check that
    // theirs still is.
    m_limitTimer.cancel();
    if (search && m_pendingSearch == search)
        m_pendingSearch.reset();
}

void ShazamController::onLimitReached(SearchId search)
{
    if (m_pendingSearch != search)
        return;
    m_searching = false;
    finish(search);
    const bool timedOutWithoutResult = !m_hasResult;
    if (timedOutWithoutResult)
        m_shazamActive = false;
    Q_EMIT changed();
    if (timedOutWithoutResult)
        Q_EMIT timedOut();
}

void ShazamController::syncFromPlayback(const PlaybackState &playback)
{
    const QHash<QString, QString> entries = playback.tempMap();
    // A missing key stays apart from an empty value: without "isShazamSearching" the last seen
    // text is kept and no transition is noticed.
    const std::optional<QString> mode = entries.contains(u"isShazamMode"_s)
        ? std::optional<QString>(entries.value(u"isShazamMode"_s))
        : std::nullopt;
    const std::optional<QString> searching = entries.contains(u"isShazamSearching"_s)
        ? std::optional<QString>(entries.value(u"isShazamSearching"_s))
        : std::nullopt;
    const QString modeText = mode.value_or(QString());

    // Catches the step from "true" to "false", so the comparison must come before
    // m_lastSearchingText is updated.
    if (searching && m_lastSearchingText == u"true"_s && *searching == u"false"_s)
        handleSearchFinished(modeText);
    if (searching)
        m_lastSearchingText = searching;
    // Ends an app search although no "true" was seen before. After the branch above has handled
    // the same state m_searching is already false, so it isn't finished twice.
    if (m_searching && searching == u"false"_s) {
        handleSearchFinished(modeText);
        return;
    }
    if (!mode || !searching)
        return;
    // Follows a steady state without a transition, such as a song already showing when the
    // controller is created.
    if (*mode == u"true"_s && *searching == u"false"_s) {
        m_hasResult = true;
        if (!m_shazamActive) {
            m_shazamActive = true;
            Q_EMIT changed();
        }
    } else if (*mode == u"false"_s && *searching == u"false"_s && m_shazamActive) {
        m_shazamActive = false;
        Q_EMIT changed();
    }
}

void ShazamController::handleSearchFinished(const QString &mode)
{
    // A missing mode arrives as an empty text and counts as no result.
    const bool result = mode == u"true"_s;
    if (m_searching) {
        m_searching = false;
        m_hasResult = result;
        finish(m_pendingSearch);
        m_shazamActive = result;
        Q_EMIT changed();
        if (!result)
            Q_EMIT timedOut();
        return;
    }
    // A search started on the streamer itself or by another app.
    if (result && !m_shazamActive) {
        m_hasResult = true;
        m_shazamActive = true;
        Q_EMIT changed();
    } else if (!result && m_shazamActive) {
        m_shazamActive = false;
        Q_EMIT changed();
    }
}

} // namespace orvia

#include "moc_shazam_controller.cpp"

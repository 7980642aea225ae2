/*
 * Plays, queues and shares content items through copyable PlayCommands values, answering play and
 * queue requests with a PlayOutcome that can carry a refusal key. The request methods do their
 * checks and marking first, then give send() a closure that calls the source. send() awaits it,
 * turns exceptions into refusals, ticks the player on success and has tell() show a refusal.
 * Whole-list plays opened here and from-here taps also go through inQueuePlay, which runs them as
 * the player's one queue play. Sharing goes straight to the source.
 */
#include "orvia_one/shared/content/content_actions/play_commands.h"

#include "core/app_error.h"
#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/shared/content/action_sheet/more_action_rules.h"
#include "orvia_one/shared/content/cards/content_raw_reads.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"
#include "orvia_one/shared/player/cd_play_gate.h"
#include "ui_kit/toast_bloc.h"

#include <QSet>

#include <algorithm>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Lets the request methods, which are plain functions returning tasks, refuse at once without
// reaching send().
template<typename T>
QCoro::Task<T> answerAt(T value)
{
    co_return value;
}

void addCandidate(QStringList &ids, const QString &value)
{
    if (value.isEmpty() || value == u"0" || value == u"null" || ids.contains(value))
        return;
    ids.append(value);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

namespace {
namespace ORVIA_UNIT {

// A request inside the queue play: its answer, with the outcome kept in `outcome`.
QCoro::Task<bool> outcomeInto(
    QCoro::Task<PlayOutcome> request, std::shared_ptr<PlayOutcome> outcome)
{
    *outcome = co_await std::move(request);
    // The queue play sees only this bool; the key of a refusal travels through the shared outcome.
    const bool sent = outcome->sent;
    co_return sent;
}

// `request` as the player's one queue play; a dropped queue play is refused, and so is one
// that failed (logged).
QCoro::Task<PlayOutcome> inQueuePlay(
    PlayCommands commands, std::function<QCoro::Task<PlayOutcome>()> request, QString operation)
{
    // The queue play answers a bool; the outcome with its key is kept aside.
    auto outcome = std::make_shared<PlayOutcome>(PlayOutcome::refused());
    // The closure and this frame share ownership of the outcome, so the write in outcomeInto has a
    // target whichever of them ends first.
    std::function<QCoro::Task<bool>()> action
        = [request = std::move(request), outcome] { return outcomeInto(request(), outcome); };
    std::optional<bool> answer;
    try {
        QCoro::Task<std::optional<bool>> busy = commands.runPlayBusy(std::move(action));
        answer = co_await std::move(busy);
    } catch (const std::exception &error) {
        Logging::w(u"content.actions "_s + operation, QString::fromUtf8(error.what()));
    }
    // Tests whether there is an answer, not whether it is true: a request refused by the source
    // answers false, and its outcome with the key is returned. Without an answer the step was
    // dropped or threw, and the stored outcome is not used.
    co_return answer ? *outcome : PlayOutcome::refused();
}

} // namespace ORVIA_UNIT
} // namespace

bool PlayCommands::cdBlocks() const
{
    return m_in.cd && m_in.cd->presentCdPlayBlockIfNeeded();
}

int PlayCommands::playType() const
{
    return m_in.playType ? m_in.playType() : 15;
}

QueuePlayMode PlayCommands::tapQueueMode() const
{
    return resolvedTapQueueMode(playType());
}

QCoro::Task<std::optional<bool>> PlayCommands::runPlayBusy(
    std::function<QCoro::Task<bool>()> action) const
{
    // The inputs are read only before the await, so this needs no copy of itself, unlike send().
    // The action is a parameter and stays alive in this frame until its task is done.
    if (m_in.cd) {
        QCoro::Task<std::optional<bool>> step = m_in.cd->runPlayStep(std::move(action));
        co_return co_await std::move(step);
    }
    QCoro::Task<bool> direct = action();
    co_return co_await std::move(direct);
}

void PlayCommands::markPlaying(const ContentItem &item) const
{
    if (!m_in.player)
        return;
    // Without usable ids there is nothing to mark, and the request goes on unmarked.
    const QStringList ids = playFocusIds(item);
    if (ids.isEmpty())
        return;
    m_in.player->add(PlayerOptimisticPlayEvent{.ids = QSet<QString>(ids.cbegin(), ids.cend())});
}

void PlayCommands::tell(const PlayOutcome &outcome) const
{
    // A refusal with an empty key stays silent, as does a sent request.
    if (!outcome.sent && !outcome.refusal.isEmpty() && m_in.toasts)
        m_in.toasts->showKey(outcome.refusal);
}

bool PlayCommands::supportsEnqueueItems(const ContentProvider &provider)
{
    return provider.source().as<ItemsQueueable>() != nullptr;
}

bool PlayCommands::supportsPlayWithProgress(const ContentProvider &provider)
{
    return provider.source().as<ProgressPlayable>() != nullptr;
}

// The sources and the player live as long as the app; a copy of the inputs is all a request
// holds across its await.
QCoro::Task<PlayOutcome> PlayCommands::send(
    std::function<QCoro::Task<>()> request, QString operation) const
{
    // The object this was called on may be gone after the await, so the player and the toasts are
    // reached through the copy.
    const PlayCommands self = *this;
    PlayOutcome outcome;
    try {
        // The closure is a by-value parameter and owns the captured item or list. It stays in this
        // frame until the source has finished, which keeps references to those captures valid.
        QCoro::Task<> sending = request();
        co_await std::move(sending);
        outcome = PlayOutcome::ok();
    } catch (const AppError &error) {
        // Caught ahead of the general handler so that the error's key is kept in the outcome,
        // where tell() and the caller can use it.
        Logging::w(u"content.actions "_s + operation, error.key());
        outcome = PlayOutcome::refused(error.key());
    } catch (const std::exception &error) {
        Logging::w(u"content.actions "_s + operation, QString::fromUtf8(error.what()));
        outcome = PlayOutcome::refused();
    }
    if (outcome.sent && self.m_in.player)
        self.m_in.player->add(PlayerTickEvent{});
    self.tell(outcome);
    co_return outcome;
}

QCoro::Task<PlayOutcome> PlayCommands::enqueue(
    ContentProvider provider, ContentItem item, QueuePlayMode mode, PlayProgress onProgress) const
{
    // Returns before send(), so a blocked request brings no tick and no toast from tell(); the
    // check has shown its own notice.
    if (cdBlocks())
        return answerAt(PlayOutcome::refused());
    if (mode == QueuePlayMode::directAdd || mode == QueuePlayMode::replace)
        markPlaying(item);
    // The provider is a parameter that ends with this method while the request runs on, so the
    // closure captures the address of the source.
    ContentRepository *source = &provider.source();
    return send(
        [source, item = std::move(item), mode,
            onProgress = std::move(onProgress)]() -> QCoro::Task<> {
            // The callback is ignored by a source that does not report progress.
            ProgressPlayable *progressive = source->as<ProgressPlayable>();
            // The closure is no coroutine: it returns the source's own task, and send() keeps the
            // captures alive meanwhile.
            if (onProgress && progressive)
                return progressive->playWithProgress(item, mode, onProgress);
            return source->play(item, mode);
        },
        u"enqueue"_s);
}

QCoro::Task<PlayOutcome> PlayCommands::enqueueItems(ContentProvider provider,
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist) const
{
    if (items.isEmpty())
        return answerAt(PlayOutcome::refused());
    // The list and the capability are tested ahead of the CD check and the mark, so a request that
    // cannot be sent shows no CD notice and marks nothing.
    ItemsQueueable *queueable = provider.source().as<ItemsQueueable>();
    if (!queueable) {
        Logging::w(u"content.actions enqueueItems: the source cannot queue item lists"_s);
        return answerAt(PlayOutcome::refused());
    }
    if (cdBlocks())
        return answerAt(PlayOutcome::refused());
    if (mode == QueuePlayMode::directAdd || mode == QueuePlayMode::replace)
        markPlaying(items.first());
    return send(
        [queueable, items = std::move(items), mode, playlist = std::move(playlist)] {
            return queueable->enqueueItems(items, mode, playlist);
        },
        u"enqueueItems"_s);
}

QCoro::Task<PlayOutcome> PlayCommands::playFrom(ContentProvider provider, QList<ContentItem> items,
    int index, QueueFromMode fromMode, std::optional<ContentItem> playlist) const
{
    if (cdBlocks())
        return answerAt(PlayOutcome::refused());
    // Index 2 in a list of 2 marks nothing, yet the source still receives it.
    if (index >= 0 && index < items.size())
        markPlaying(items.at(index));
    ContentRepository *source = &provider.source();
    return send(
        [source, items = std::move(items), index, fromMode, playlist = std::move(playlist)] {
            return source->playFrom(items, index, fromMode, playlist);
        },
        u"playFrom"_s);
}

QCoro::Task<PlayOutcome> PlayCommands::playAll(ContentProvider provider, QList<ContentItem> items,
    std::optional<ContentItem> playlist, bool shuffle, PlayStep step) const
{
    // Open means that the queue play has still to be taken: the closure calls this method again
    // with Held from inside it. Passing Open there would request a queue play within the queue
    // play and never reach the source.
    if (step == PlayStep::Open) {
        std::function<QCoro::Task<PlayOutcome>()> request
            = [self = *this, provider = std::move(provider), items = std::move(items),
                  playlist = std::move(playlist), shuffle] {
                  return self.playAll(provider, items, playlist, shuffle, PlayStep::Held);
              };
        return inQueuePlay(*this, std::move(request), u"playAll"_s);
    }
    const QList<ContentItem> playable = contentItemsPlayableForQueue(items, m_in.verdicts);
    // Both tests are needed to tell a list whose tracks were all filtered out from one that had
    // none. Three tracks with one left are sent as that one; with none left the request is
    // refused, even if items of other kinds remain. A list without tracks goes on.
    const bool hadTracks
        = std::any_of(items.cbegin(), items.cend(), MoreActionRules::isTrackOrVideo);
    const bool tracksLeft
        = std::any_of(playable.cbegin(), playable.cend(), MoreActionRules::isTrackOrVideo);
    if (hadTracks && !tracksLeft) {
        // Shown directly because this path returns before send(), so tell() does not run for it.
        if (m_in.toasts)
            m_in.toasts->show(allTracksNotPlayableMessage());
        return answerAt(PlayOutcome::refused(u"track_not_playable"_s));
    }
    // From here on the source sees only the playable items, so the list can be shorter than the
    // caller's.
    items = playable;
    ContentRepository *source = &provider.source();
    return send(
        [source, items = std::move(items), shuffle, playlist = std::move(playlist)] {
            return source->playAll(items, shuffle, playlist);
        },
        u"playAll"_s);
}

QCoro::Task<std::optional<QString>> PlayCommands::share(ContentProvider provider, ContentItem item)
{
    ContentRepository *source = &provider.source();
    // Logged before the item is moved into the request below. Sharing has no CD check, no tick and
    // no toast.
    Logging::d(LogArea::Share,
        u"[share] kind=%1 id=%2 source=%3"_s.arg(
            contentItemKindName(item.kind), item.id, memberText(item.raw, "source")));
    std::optional<QString> link;
    try {
        QCoro::Task<std::optional<QString>> request = source->shareLink(std::move(item));
        link = co_await std::move(request);
        Logging::d(LogArea::Share, u"[share] link="_s + link.value_or(u"<null>"_s));
    } catch (const std::exception &error) {
        Logging::w(u"[share] failed"_s, QString::fromUtf8(error.what()));
        // A failure answers like an item without a link.
        link.reset();
    }
    co_return link;
}

// Reduces an outcome to its bool for callers that do not need the key; send() has already shown a
// refusal by the time this resumes.
QCoro::Task<bool> sentOf(QCoro::Task<PlayOutcome> outcome)
{
    const PlayOutcome answer = co_await std::move(outcome);
    co_return answer.sent;
}

QStringList playFocusIds(const ContentItem &item)
{
    const Json &raw = item.raw;
    const QString source = memberText(raw, "source").toUpper();
    if (source == u"MUSIC" || source == u"VIDEO") {
        // The library's row index is the only id; 0 is a real row here.
        for (const char *key : {"#idx", "idx"}) {
            // Returned without going through addCandidate, which would drop a "0". If both keys
            // are empty, the general ids below are collected.
            const QString idx = trimmedText(presentMember(raw, key));
            if (!idx.isEmpty())
                return {idx};
        }
    }
    QStringList ids;
    // With the id "a1", raw "clientKey" "a1" and "playParams" holding "catalogId" "99" and "id"
    // "a1", the result is a1, 99.
    addCandidate(ids, item.id.trimmed());
    for (const char *key : {"clientKey", "#fii", "id", "_libraryId", "track_id"})
        addCandidate(ids, trimmedText(presentMember(raw, key)));
    const Json *attributes = presentMember(raw, "attributes");
    // An "attributes" object replaces raw as the place to look, with no second try in raw when it
    // lacks "playParams".
    const Json &holder = attributes && attributes->is_object() ? *attributes : raw;
    if (const Json *params = presentMember(holder, "playParams"); params && params->is_object()) {
        addCandidate(ids, trimmedText(presentMember(*params, "catalogId")));
        addCandidate(ids, trimmedText(presentMember(*params, "id")));
    }
    const Json *relationships = presentMember(raw, "relationships");
    const Json *catalog = relationships ? presentMember(*relationships, "catalog") : nullptr;
    // Null as soon as a step of the path is absent; the test below also rules out an empty array
    // before front() is used.
    const Json *data = catalog ? presentMember(*catalog, "data") : nullptr;
    if (data && data->is_array() && !data->empty() && data->front().is_object())
        addCandidate(ids, trimmedText(presentMember(data->front(), "id")));
    return ids;
}

QueuePlayMode resolvedTapQueueMode(int playType)
{
    return queuePlayModeFromSetting(playType);
}

QCoro::Task<PlayOutcome> playTappedItem(
    PlayCommands commands, ContentProvider provider, ContentItem item, TappedItemPlace place)
{
    // Comes before the loading, so a blocked tap does not load a list first.
    if (commands.cdBlocks())
        co_return PlayOutcome::refused();
    const int playType = commands.playType();
    const std::optional<QueueFromMode> fromMode = queueFromModeFromSetting(playType);
    // The order of the tests matters: both optionals are known to be set before they are
    // dereferenced.
    const bool placed = place.siblings && place.index && *place.index >= 0
        && *place.index < place.siblings->size();
    if (fromMode && placed) {
        QList<ContentItem> list = *place.siblings;
        if (place.siblingsForPlayFrom) {
            // The index is not adjusted to the loaded list, so the loader must keep the tapped
            // item where it was, adding missing items only after it or filling places without
            // shifting it.
            QCoro::Task<QList<ContentItem>> loading = place.siblingsForPlayFrom(std::move(list));
            list = co_await std::move(loading);
        }
        // Captures copies, since the queue play calls it later or not at all. playFrom asks the CD
        // check again at that point.
        std::function<QCoro::Task<PlayOutcome>()> request
            = [commands, provider, list, index = *place.index, mode = *fromMode,
                  playlist = place.playlist] {
                  return commands.playFrom(provider, list, index, mode, playlist);
              };
        QCoro::Task<PlayOutcome> playing = inQueuePlay(commands, std::move(request), u"playFrom"_s);
        co_return co_await std::move(playing);
    }
    const QueuePlayMode mode = queuePlayModeFromSetting(playType);
    // When the source cannot queue lists, the item is queued alone and the playlist is not passed
    // on. Neither branch takes the queue play.
    if (place.playlist && PlayCommands::supportsEnqueueItems(provider)) {
        QCoro::Task<PlayOutcome> queued
            = commands.enqueueItems(std::move(provider), {item}, mode, place.playlist);
        co_return co_await std::move(queued);
    }
    QCoro::Task<PlayOutcome> queued = commands.enqueue(std::move(provider), std::move(item), mode);
    co_return co_await std::move(queued);
}

} // namespace orvia

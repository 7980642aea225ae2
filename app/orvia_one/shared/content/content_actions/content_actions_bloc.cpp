/*
 * Sends play, queue and share requests for content items to the provider's source and gives each
 * caller a task with the answer. A public method does its checks and marking in the call itself,
 * then adds an event carrying the arguments and a Completer. The handler for that event awaits the
 * source, ticks the player after a successful play or queue request and completes the reply. The
 * free functions at the end derive the ids to mark as playing and turn a tap into one of these
 * requests according to the play-type setting.
 */
#include "orvia_one/shared/content/content_actions/content_actions_bloc.h"

#include "core/lenient_json.h"
#include "core/logging.h"
#include "orvia_one/shared/content/cards/content_raw_reads.h"
#include "orvia_one/shared/player/abstract_player_bloc.h"

#include <QPointer>
#include <QSet>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A request whose holder was closed before it took it answers false, as one that failed.
template<typename T>
QCoro::Task<T> replyOr(Completer<T> reply, T fallback)
{
    // An exception from the future ends in the fallback, so whoever awaits the task gets a value
    // and not a throw.
    try {
        T answer = co_await reply.future();
        co_return answer;
    } catch (const std::exception &) {
    }
    co_return fallback;
}

// Wraps a ready value as a task: the public request methods are no coroutines themselves and use
// this to refuse without adding an event.
template<typename T>
QCoro::Task<T> answerAt(T value)
{
    co_return value;
}

void refreshPlayer(AbstractPlayerBloc *player)
{
    if (player)
        player->add(PlayerTickEvent{});
}

void logFailure(const QString &operation, const std::exception &error)
{
    Logging::w(u"content.actions "_s + operation, QString::fromUtf8(error.what()));
}

// Keeps the order in which ids first appear: "42", "0", "42", "7" leaves 42 and 7.
void addCandidate(QStringList &ids, const QString &value)
{
    if (value.isEmpty() || value == u"0" || value == u"null" || ids.contains(value))
        return;
    ids.append(value);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ContentActionsBloc::ContentActionsBloc(
    ContentProvider provider, const ContentActionsServices &services, QObject *parent)
    : Bloc(false, parent), m_provider(std::move(provider)), m_services(services)
{
    on<ContentActionsEnqueueEvent>(&ContentActionsBloc::onEnqueue);
    on<ContentActionsEnqueueItemsEvent>(&ContentActionsBloc::onEnqueueItems);
    on<ContentActionsPlayFromEvent>(&ContentActionsBloc::onPlayFrom);
    on<ContentActionsPlayAllEvent>(&ContentActionsBloc::onPlayAll);
    on<ContentActionsShareEvent>(&ContentActionsBloc::onShare);
}

ContentActionsBloc::~ContentActionsBloc() = default;

bool ContentActionsBloc::cdBlocks() const
{
    // More than a query: the check shows its notice when it blocks. Without a check this is false
    // and nothing is held back.
    return m_services.presentCdPlayBlockIfNeeded && m_services.presentCdPlayBlockIfNeeded();
}

void ContentActionsBloc::markPlaying(const ContentItem &item) const
{
    if (!m_services.player)
        return;
    // An item without any usable id gets no mark, but its request still goes out.
    const QStringList ids = playFocusIds(item);
    if (ids.isEmpty())
        return;
    m_services.player->add(PlayerOptimisticPlayEvent{.ids = QSet<QString>(ids.cbegin(), ids.cend())});
}

bool ContentActionsBloc::supportsEnqueueItems() const
{
    return m_provider.interceptor().as<ItemsQueueable>() != nullptr;
}

bool ContentActionsBloc::supportsPlayWithProgress() const
{
    return m_provider.interceptor().as<ProgressPlayable>() != nullptr;
}

QCoro::Task<bool> ContentActionsBloc::enqueue(
    ContentItem item, QueuePlayMode mode, PlayProgress onProgress)
{
    if (cdBlocks())
        return answerAt(false);
    // Marking has to come before the item is moved into the event below.
    if (mode == QueuePlayMode::directAdd || mode == QueuePlayMode::replace)
        markPlaying(item);
    // The event takes one copy of the reply and replyOr another, by value because its frame
    // outlives this call. Completing the copy in the handler resolves the future awaited there.
    Completer<bool> reply;
    add(ContentActionsEnqueueEvent{
        .item = std::move(item), .mode = mode, .onProgress = std::move(onProgress), .reply = reply});
    return replyOr(reply, false);
}

QCoro::Task<bool> ContentActionsBloc::enqueueItems(
    QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist)
{
    if (items.isEmpty() || cdBlocks())
        return answerAt(false);
    // first() needs a non-empty list, which the return above ensures.
    if (mode == QueuePlayMode::directAdd || mode == QueuePlayMode::replace)
        markPlaying(items.first());
    Completer<bool> reply;
    add(ContentActionsEnqueueItemsEvent{
        .items = std::move(items), .mode = mode, .playlist = std::move(playlist), .reply = reply});
    return replyOr(reply, false);
}

QCoro::Task<bool> ContentActionsBloc::playFrom(QList<ContentItem> items, int index,
    QueueFromMode fromMode, std::optional<ContentItem> playlist)
{
    if (cdBlocks())
        return answerAt(false);
    // An index outside the list only skips the mark; the event still carries it to the source as
    // given.
    if (index >= 0 && index < items.size())
        markPlaying(items.at(index));
    Completer<bool> reply;
    add(ContentActionsPlayFromEvent{.items = std::move(items),
        .index = index,
        .fromMode = fromMode,
        .playlist = std::move(playlist),
        .reply = reply});
    return replyOr(reply, false);
}

QCoro::Task<bool> ContentActionsBloc::playAll(
    QList<ContentItem> items, std::optional<ContentItem> playlist, bool shuffle)
{
    if (cdBlocks())
        return answerAt(false);
    // An empty list is not refused here, unlike in enqueueItems; it is left to the source.
    Completer<bool> reply;
    add(ContentActionsPlayAllEvent{.items = std::move(items),
        .shuffle = shuffle,
        .playlist = std::move(playlist),
        .reply = reply});
    return replyOr(reply, false);
}

QCoro::Task<std::optional<QString>> ContentActionsBloc::share(ContentItem item)
{
    // A failed request and an item without a link both come back as an empty optional; only the
    // log tells them apart.
    Completer<std::optional<QString>> reply;
    add(ContentActionsShareEvent{.item = std::move(item), .reply = reply});
    return replyOr(reply, std::optional<QString>());
}

// The handlers touch nothing of the holder after their await: it may have been closed or
// destroyed meanwhile, and the request still answers. The interceptors and the player live
// as long as the app.

QCoro::Task<> ContentActionsBloc::onEnqueue(ContentActionsEnqueueEvent event, Emitter)
{
    ContentRepository *interceptor = &m_provider.interceptor();
    AbstractPlayerBloc *player = m_services.player;
    bool sent = false;
    try {
        // The callback is ignored by a source that does not report progress.
        ProgressPlayable *progressive = interceptor->as<ProgressPlayable>();
        if (event.onProgress && progressive) {
            // The event is a by-value parameter and lives in this coroutine's frame, so references
            // to its item and callback stay valid until the source has finished.
            QCoro::Task<> request
                = progressive->playWithProgress(event.item, event.mode, event.onProgress);
            co_await std::move(request);
        } else {
            QCoro::Task<> request = interceptor->play(event.item, event.mode);
            co_await std::move(request);
        }
        // Set only after the await, so a throw at any earlier point leaves it false.
        sent = true;
    } catch (const std::exception &error) {
        logFailure(u"enqueue"_s, error);
    }
    // The tick is handed to the player before the reply completes, so it precedes whatever the
    // caller does with the answer.
    if (sent)
        refreshPlayer(player);
    // Reached on success and failure alike, because the handler above logs the exception and does
    // not pass it on; without this the caller would keep waiting.
    event.reply.safeComplete(sent);
}

QCoro::Task<> ContentActionsBloc::onEnqueueItems(ContentActionsEnqueueItemsEvent event, Emitter)
{
    // Null when the source lacks the capability. That case is logged and answered false below, so
    // callers that want another route ask supportsEnqueueItems() first, as playTappedItem does.
    ItemsQueueable *queueable = m_provider.interceptor().as<ItemsQueueable>();
    AbstractPlayerBloc *player = m_services.player;
    bool sent = false;
    if (!queueable) {
        Logging::w(u"content.actions enqueueItems: the source cannot queue item lists"_s);
    } else {
        try {
            QCoro::Task<> request
                = queueable->enqueueItems(event.items, event.mode, event.playlist);
            co_await std::move(request);
            sent = true;
        } catch (const std::exception &error) {
            logFailure(u"enqueueItems"_s, error);
        }
    }
    if (sent)
        refreshPlayer(player);
    event.reply.safeComplete(sent);
}

QCoro::Task<> ContentActionsBloc::onPlayFrom(ContentActionsPlayFromEvent event, Emitter)
{
    ContentRepository *interceptor = &m_provider.interceptor();
    AbstractPlayerBloc *player = m_services.player;
    bool sent = false;
    try {
        QCoro::Task<> request
            = interceptor->playFrom(event.items, event.index, event.fromMode, event.playlist);
        co_await std::move(request);
        sent = true;
    } catch (const std::exception &error) {
        logFailure(u"playFrom"_s, error);
    }
    if (sent)
        refreshPlayer(player);
    event.reply.safeComplete(sent);
}

QCoro::Task<> ContentActionsBloc::onPlayAll(ContentActionsPlayAllEvent event, Emitter)
{
    ContentRepository *interceptor = &m_provider.interceptor();
    AbstractPlayerBloc *player = m_services.player;
    bool sent = false;
    try {
        // The source takes shuffle before the playlist, the reverse of the order in playAll()
        // above.
        QCoro::Task<> request = interceptor->playAll(event.items, event.shuffle, event.playlist);
        co_await std::move(request);
        sent = true;
    } catch (const std::exception &error) {
        logFailure(u"playAll"_s, error);
    }
    if (sent)
        refreshPlayer(player);
    event.reply.safeComplete(sent);
}

QCoro::Task<> ContentActionsBloc::onShare(ContentActionsShareEvent event, Emitter)
{
    ContentRepository *interceptor = &m_provider.interceptor();
    Logging::d(LogArea::Share,
        u"[share] kind=%1 id=%2 source=%3"_s.arg(contentItemKindName(event.item.kind),
            event.item.id, memberText(event.item.raw, "source")));
    std::optional<QString> link;
    try {
        QCoro::Task<std::optional<QString>> request = interceptor->shareLink(event.item);
        link = co_await std::move(request);
        Logging::d(LogArea::Share, u"[share] link="_s + link.value_or(u"<null>"_s));
    } catch (const std::exception &error) {
        Logging::w(u"[share] failed"_s, QString::fromUtf8(error.what()));
        // Keeps the answer empty on every failure, also if the throw came after the link was
        // assigned.
        link.reset();
    }
    event.reply.safeComplete(link);
}

QStringList playFocusIds(const ContentItem &item)
{
    const Json &raw = item.raw;
    const QString source = memberText(raw, "source").toUpper();
    if (source == u"MUSIC" || source == u"VIDEO") {
        // The library's row index is the only id; 0 is a real row here.
        for (const char *key : {"#idx", "idx"}) {
            // An empty "#idx" leads on to "idx"; when both are empty, the item falls through to
            // the general ids below.
            const QString idx = trimmedText(presentMember(raw, key));
            if (!idx.isEmpty())
                return {idx};
        }
    }
    QStringList ids;
    // Trimmed like the raw values, so that the same id from two places counts as a repeat: " 42 "
    // here and "42" under raw "id" give one entry.
    addCandidate(ids, item.id.trimmed());
    for (const char *key : {"clientKey", "#fii", "id", "_libraryId", "track_id"})
        addCandidate(ids, trimmedText(presentMember(raw, key)));
    const Json *attributes = presentMember(raw, "attributes");
    // Only one place is searched for "playParams": once "attributes" is an object, raw itself is
    // not tried, even if "attributes" has none.
    const Json &holder = attributes && attributes->is_object() ? *attributes : raw;
    if (const Json *params = presentMember(holder, "playParams"); params && params->is_object()) {
        addCandidate(ids, trimmedText(presentMember(*params, "catalogId")));
        addCandidate(ids, trimmedText(presentMember(*params, "id")));
    }
    // Each lookup runs only when the one before it found something, and front() needs the
    // non-empty array tested below. With "data" holding entries with the ids "7" and "8", only "7"
    // is added.
    const Json *relationships = presentMember(raw, "relationships");
    const Json *catalog = relationships ? presentMember(*relationships, "catalog") : nullptr;
    const Json *data = catalog ? presentMember(*catalog, "data") : nullptr;
    if (data && data->is_array() && !data->empty() && data->front().is_object())
        addCandidate(ids, trimmedText(presentMember(data->front(), "id")));
    return ids;
}

QueuePlayMode resolvedTapQueueMode(const ContentActionsServices &services)
{
    const int playType = services.playType ? services.playType() : 15;
    return queuePlayModeFromSetting(playType);
}

QCoro::Task<bool> playTappedItem(ContentActionsBloc &bloc, ContentItem item, TappedItemPlace place)
{
    // A copy: the holder may go while this waits.
    const ContentActionsServices services = bloc.services();
    // Asked before a list is loaded for nothing. The request methods ask again, which catches a CD
    // that starts while the list loads.
    if (services.presentCdPlayBlockIfNeeded && services.presentCdPlayBlockIfNeeded())
        co_return false;
    // Read once for the whole tap, so a change of the setting during the loading below does not
    // alter the mode.
    const int playType = services.playType ? services.playType() : 15;
    const std::optional<QueueFromMode> fromMode = queueFromModeFromSetting(playType);
    // With 3 siblings the indexes 0 to 2 are usable; 3, a negative one or a missing one sends the
    // tap to the single-item path at the end.
    const bool placed = place.siblings && place.index && *place.index >= 0
        && *place.index < place.siblings->size();
    // Becomes null when the holder is destroyed. After an await on this path the holder is reached
    // only through this pointer, no longer through `bloc`.
    QPointer<ContentActionsBloc> self(&bloc);
    if (fromMode && placed) {
        QList<ContentItem> list = *place.siblings;
        if (place.siblingsForPlayFrom) {
            // The loaded list replaces the siblings while the index stays the same, so the loader
            // has to leave the tapped item at its position.
            QCoro::Task<QList<ContentItem>> loading = place.siblingsForPlayFrom(std::move(list));
            list = co_await std::move(loading);
            if (!self)
                co_return false;
        }
        const int index = *place.index;
        // Holds its own copies because the queue play decides when, or whether, to call it; for
        // the same reason it tests the holder again before using it.
        std::function<QCoro::Task<bool>()> request
            = [self, list, index, mode = *fromMode, playlist = place.playlist]() {
                  if (!self)
                      return answerAt(false);
                  return self->playFrom(list, index, mode, playlist);
              };
        std::optional<bool> answer;
        if (services.runPlayBusy) {
            QCoro::Task<std::optional<bool>> busy = services.runPlayBusy(std::move(request));
            answer = co_await std::move(busy);
        } else {
            QCoro::Task<bool> direct = request();
            answer = co_await std::move(direct);
        }
        // No answer means that the queue play did not run the request, which counts as not sent.
        co_return answer.value_or(false);
    }
    const QueuePlayMode mode = queuePlayModeFromSetting(playType);
    // `bloc` can still be used directly, since nothing has been awaited on this path. A playlist
    // is passed on only if the source can queue lists; otherwise the item goes alone.
    if (place.playlist && bloc.supportsEnqueueItems()) {
        QCoro::Task<bool> queued = bloc.enqueueItems({item}, mode, place.playlist);
        const bool sent = co_await std::move(queued);
        co_return sent;
    }
    QCoro::Task<bool> queued = bloc.enqueue(std::move(item), mode);
    const bool sent = co_await std::move(queued);
    co_return sent;
}

} // namespace orvia

#include "moc_content_actions_bloc.cpp"

#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "sources/content_repository.h"
#include "models/content_item.h"
#include "models/queue_play_mode.h"
#include "orvia_one/shared/content/content_provider.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class AbstractPlayerBloc;

// What every content-actions state holder shares, made once by the composition root. Every
// member may be missing (null or empty): a missing player gets no playing mark and no poll, a
// missing CD check lets everything through, a missing play type reads as 15.
struct ContentActionsServices
{
    // The app-wide player: the optimistic playing mark and one poll after each request.
    AbstractPlayerBloc *player = nullptr;
    // Shows the CD notice and answers true while a CD plays on the streamer.
    std::function<bool()> presentCdPlayBlockIfNeeded = {};
    // Runs a play request as the player's one queue play (the CD guard's runPlayBusy): its
    // answer, or none when a CD plays or another queue play was running. Empty: runs it
    // directly.
    std::function<QCoro::Task<std::optional<bool>>(std::function<QCoro::Task<bool>()>)>
        runPlayBusy = {};
    // The play-type setting as last read from or written to the streamer (12, 13, 15 … 19).
    std::function<int()> playType = {};
};

// The events, each answered exactly once through its reply.
struct ContentActionsEnqueueEvent
{
    ContentItem item = {};
    QueuePlayMode mode = QueuePlayMode::directAdd;
    // Told while the source collects the tracks of a long list; empty: none.
    PlayProgress onProgress = {};
    Completer<bool> reply = {};
};

struct ContentActionsEnqueueItemsEvent
{
    QList<ContentItem> items = {};
    QueuePlayMode mode = QueuePlayMode::directAdd;
    std::optional<ContentItem> playlist = {};
    Completer<bool> reply = {};
};

struct ContentActionsPlayFromEvent
{
    QList<ContentItem> items = {};
    int index = 0;
    QueueFromMode fromMode = QueueFromMode::play;
    std::optional<ContentItem> playlist = {};
    Completer<bool> reply = {};
};

struct ContentActionsPlayAllEvent
{
    QList<ContentItem> items = {};
    bool shuffle = false;
    std::optional<ContentItem> playlist = {};
    Completer<bool> reply = {};
};

struct ContentActionsShareEvent
{
    ContentItem item = {};
    Completer<std::optional<QString>> reply = {};
};

// The spine by which a list item of any source is played, queued or shared: one holder over
// one provider, made per screen (or per single action) and closed with it. Its state never
// changes; it exists for its requests.
//
// Every play and queue request first asks the CD check (false at once while a CD plays; the
// check shows its own notice), marks the started item as playing where the request starts
// playback, and answers true once the source has sent the request, false when the source
// failed (no streamer, nothing playable, a missing capability). Callers show their own toast.
// Requests run side by side; closing the holder lets a running request finish and answer.
class ContentActionsBloc : public ORVIA_BLOC(bool)
{
    Q_OBJECT

public:
    // `services` must outlive the holder.
    ContentActionsBloc(
        ContentProvider provider, const ContentActionsServices &services, QObject *parent = nullptr);
    ~ContentActionsBloc() override;

    [[nodiscard]] const ContentProvider &provider() const { return m_provider; }
    [[nodiscard]] const ContentActionsServices &services() const { return m_services; }

    // One item in `mode`; replace and directAdd mark it as playing.
    QCoro::Task<bool> enqueue(ContentItem item, QueuePlayMode mode, PlayProgress onProgress = {});
    // Several items; an empty list is false at once, before the CD check. replace and
    // directAdd mark the first item.
    QCoro::Task<bool> enqueueItems(
        QList<ContentItem> items, QueuePlayMode mode, std::optional<ContentItem> playlist = {});
    // The list from `index` on; marks the item at `index` when it is inside the list.
    QCoro::Task<bool> playFrom(QList<ContentItem> items, int index, QueueFromMode fromMode,
        std::optional<ContentItem> playlist = {});
    // The whole list; no mark.
    QCoro::Task<bool> playAll(
        QList<ContentItem> items, std::optional<ContentItem> playlist = {}, bool shuffle = false);
    // The item's share link, or none; no CD check.
    QCoro::Task<std::optional<QString>> share(ContentItem item);

    [[nodiscard]] bool supportsEnqueueItems() const;
    [[nodiscard]] bool supportsPlayWithProgress() const;
    [[nodiscard]] bool supportsShare() const { return m_provider.supportsShare(); }

private:
    Q_DISABLE_COPY_MOVE(ContentActionsBloc)

    [[nodiscard]] bool cdBlocks() const;
    void markPlaying(const ContentItem &item) const;

    QCoro::Task<> onEnqueue(ContentActionsEnqueueEvent event, Emitter emitter);
    QCoro::Task<> onEnqueueItems(ContentActionsEnqueueItemsEvent event, Emitter emitter);
    QCoro::Task<> onPlayFrom(ContentActionsPlayFromEvent event, Emitter emitter);
    QCoro::Task<> onPlayAll(ContentActionsPlayAllEvent event, Emitter emitter);
    QCoro::Task<> onShare(ContentActionsShareEvent event, Emitter emitter);

    ContentProvider m_provider;
    const ContentActionsServices &m_services;
};

// The ids under which an item shows as playing, in order and without repeats. An item of the
// streamer's own library ("MUSIC", "VIDEO" in raw "source", any case) has its "#idx" (else
// "idx") alone, whatever its value. Any other item collects, each when not blank, "0" or
// "null": its id; raw "clientKey", "#fii", "id", "_libraryId", "track_id"; "playParams"
// "catalogId" and "id" (under raw "attributes" when that is an object); and the first entry's
// "id" of raw "relationships" "catalog" "data".
[[nodiscard]] QStringList playFocusIds(const ContentItem &item);

// The queue mode of a tap for the current play-type setting: 12 replace, 13 lastAdd, 16
// nextAdd, anything else (the from-here types 17 to 19 included) directAdd.
[[nodiscard]] QueuePlayMode resolvedTapQueueMode(const ContentActionsServices &services);

// Where a tap happened: the list the item was tapped in, its place there and the playlist
// the list belongs to; each may be missing.
struct TappedItemPlace
{
    std::optional<QList<ContentItem>> siblings = {};
    std::optional<int> index = {};
    std::optional<ContentItem> playlist = {};
    // Gives the whole list to play from `siblings` (a detail page loads what it still lacks,
    // behind the track progress dialog). Empty: `siblings` as they are.
    std::function<QCoro::Task<QList<ContentItem>>(QList<ContentItem> siblings)>
        siblingsForPlayFrom = {};
};

// Plays a tapped item as the play-type setting says. With a from-here setting (17, 18, 19)
// and a usable place (siblings and an index inside them) the list is played from the item
// through the player's one queue play; a dropped or refused queue play is false. Otherwise the
// item is queued in resolvedTapQueueMode(), as a one-item list with `playlist` when the source
// can queue item lists. False at once while a CD plays. The sign-in guard comes before this.
QCoro::Task<bool> playTappedItem(ContentActionsBloc &bloc, ContentItem item, TappedItemPlace place);

} // namespace orvia

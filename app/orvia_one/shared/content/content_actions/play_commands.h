#pragma once

#include "models/content_item.h"
#include "models/queue_play_mode.h"
#include "orvia_one/shared/content/cards/item_availability.h"
#include "orvia_one/shared/content/content_provider.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace orvia {

class AbstractPlayerBloc;
class CdPlayGate;
class ToastBloc;

// What became of a play or queue request: sent to the streamer, or refused. A refusal carries
// the translation key of the toast that told the user ("no_playable_tracks",
// "no_connected_device" …), or none where the user was told otherwise (the CD notice, the
// sign-in toast) or the screen went away.
struct PlayOutcome
{
    bool sent = false;
    QString refusal = {};

    [[nodiscard]] static PlayOutcome ok() { return {.sent = true}; }
    [[nodiscard]] static PlayOutcome refused(QString key = {})
    {
        return {.sent = false, .refusal = std::move(key)};
    }

    friend bool operator==(const PlayOutcome &, const PlayOutcome &) = default;
};

// Where a request stands to the player's one queue play (runPlayBusy), which asks the CD gate
// as it opens: a request that opens it, or runs inside one its caller opened, is not asked
// about the CD again.
enum class PlayStep {
    // The request opens the queue play itself.
    Open,
    // The caller runs the request inside the queue play it opened.
    Held,
};

// The one road by which a list item of any source is played, queued or shared. Made once by
// the composition root and handed to every screen; cheap to copy. Every member of its inputs
// may be missing: no player gives no playing mark and no poll, no CD gate lets everything
// through, no play type reads as 15, no toast sink tells nothing, no verdicts leave every
// library item in a play-all.
//
// Every play and queue request first asks the CD gate once (refused at once while a CD plays;
// the gate shows its own notice), marks the started item as playing where the request starts
// playback, and answers once the source has sent the request or refused it. A source refuses
// with AppError and a translation key: the key's toast shows on the one toast sink and the
// outcome carries it. Any other failure is logged and refused without a key. Requests run side
// by side and hold nothing of their caller.
class PlayCommands
{
public:
    struct Inputs
    {
        // The app-wide player: the optimistic playing mark and one poll after each request.
        AbstractPlayerBloc *player = nullptr;
        // Refuses play requests while a CD plays, and runs the queue plays one at a time.
        const CdPlayGate *cd = nullptr;
        // The play-type setting as last read from or written to the streamer (12, 13, 15 … 19).
        std::function<int()> playType = {};
        // Where a refusal's toast shows.
        ToastBloc *toasts = nullptr;
        // The streamer's verdicts on library items (the playability cache's), which a play-all
        // leaves out when they say unplayable.
        PlayabilityVerdict verdicts = {};
    };

    PlayCommands() = default;
    explicit PlayCommands(Inputs inputs) : m_in(std::move(inputs)) { }

    [[nodiscard]] const Inputs &inputs() const { return m_in; }
    // The toast sink, for the composition root that makes the commands before the sink.
    void setToasts(ToastBloc *toasts) { m_in.toasts = toasts; }

    // True (and the CD notice shows) while a CD plays.
    [[nodiscard]] bool cdBlocks() const;
    // The play-type setting now; 15 without one.
    [[nodiscard]] int playType() const;
    // The queue mode of a tap for the play-type setting now (resolvedTapQueueMode).
    [[nodiscard]] QueuePlayMode tapQueueMode() const;
    // `action` as the player's one queue play (the CD gate's): its answer, or none when a CD
    // plays or another queue play was running. Without a gate it runs directly.
    [[nodiscard]] QCoro::Task<std::optional<bool>> runPlayBusy(
        std::function<QCoro::Task<bool>()> action) const;

    // One item of `provider` in `mode`; replace and directAdd mark it as playing. `onProgress`
    // is told while a source that reports progress collects the tracks.
    [[nodiscard]] QCoro::Task<PlayOutcome> enqueue(ContentProvider provider, ContentItem item,
        QueuePlayMode mode, PlayProgress onProgress = {}) const;
    // Several items; an empty list is refused at once, before the CD check, and a source that
    // cannot queue item lists refuses. replace and directAdd mark the first item.
    [[nodiscard]] QCoro::Task<PlayOutcome> enqueueItems(ContentProvider provider,
        QList<ContentItem> items, QueuePlayMode mode,
        std::optional<ContentItem> playlist = {}) const;
    // The list from `index` on; marks the item at `index` when it is inside the list.
    [[nodiscard]] QCoro::Task<PlayOutcome> playFrom(ContentProvider provider,
        QList<ContentItem> items, int index, QueueFromMode fromMode,
        std::optional<ContentItem> playlist = {}) const;
    // The whole list as the player's one queue play, without its unplayable tracks
    // (contentItemsPlayableForQueue with the verdicts); no mark. When the list had tracks or
    // videos and none of them is left, the toast allTracksNotPlayableMessage() shows and the
    // request is refused with "track_not_playable". An empty list is handed on as it is. A
    // queue play already running drops the request (refused, no toast).
    [[nodiscard]] QCoro::Task<PlayOutcome> playAll(ContentProvider provider,
        QList<ContentItem> items, std::optional<ContentItem> playlist = {}, bool shuffle = false,
        PlayStep step = PlayStep::Open) const;
    // A request made elsewhere (a page's own source playing its header), answered and told
    // as the others are; no CD check and no mark.
    [[nodiscard]] QCoro::Task<PlayOutcome> send(
        std::function<QCoro::Task<>()> request, QString operation) const;
    // The item's share link, or none; no CD check.
    [[nodiscard]] static QCoro::Task<std::optional<QString>> share(
        ContentProvider provider, ContentItem item);

    // Shows the refusal's toast, when it carries a key.
    void tell(const PlayOutcome &outcome) const;

    [[nodiscard]] static bool supportsEnqueueItems(const ContentProvider &provider);
    [[nodiscard]] static bool supportsPlayWithProgress(const ContentProvider &provider);

private:
    void markPlaying(const ContentItem &item) const;

    Inputs m_in;
};

// Whether the request went out, for callers that answer a bool; the refusal was told already.
[[nodiscard]] QCoro::Task<bool> sentOf(QCoro::Task<PlayOutcome> outcome);

// The ids under which an item shows as playing, in order and without repeats. An item of the
// streamer's own library ("MUSIC", "VIDEO" in raw "source", any case) has its "#idx" (else
// "idx") alone, whatever its value. Any other item collects, each when not blank, "0" or
// "null": its id; raw "clientKey", "#fii", "id", "_libraryId", "track_id"; "playParams"
// "catalogId" and "id" (under raw "attributes" when that is an object); and the first entry's
// "id" of raw "relationships" "catalog" "data".
[[nodiscard]] QStringList playFocusIds(const ContentItem &item);

// The queue mode of a tap for the play-type setting: 12 replace, 13 lastAdd, 16 nextAdd,
// anything else (the from-here types 17 to 19 included) directAdd.
[[nodiscard]] QueuePlayMode resolvedTapQueueMode(int playType);

// Where a tap happened: the list the item was tapped in, its place there and the playlist
// the list belongs to; each may be missing.
struct TappedItemPlace
{
    std::optional<QList<ContentItem>> siblings = {};
    std::optional<int> index = {};
    std::optional<ContentItem> playlist = {};
    // Gives the whole list to play from `siblings` (a detail page loads what it still lacks,
    // behind the track progress dialog). Empty: `siblings` as they are.
    std::function<QCoro::Task<QList<ContentItem>>(QList<ContentItem> siblings)> siblingsForPlayFrom
        = {};
};

// Plays a tapped item of `provider` as the play-type setting says. With a from-here setting
// (17, 18, 19) and a usable place (siblings and an index inside them) the list is played from
// the item through the player's one queue play; a dropped queue play is refused. Otherwise the
// item is queued in the tap's queue mode, as a one-item list with `playlist` when the source
// can queue item lists. Refused at once while a CD plays. The sign-in guard comes before this.
QCoro::Task<PlayOutcome> playTappedItem(
    PlayCommands commands, ContentProvider provider, ContentItem item, TappedItemPlace place);

} // namespace orvia

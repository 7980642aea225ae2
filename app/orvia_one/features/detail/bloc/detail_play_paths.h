#pragma once

#include "models/content_item.h"
#include "models/queue_play_mode.h"
#include "orvia_one/features/detail/bloc/detail_formatting.h"
#include "orvia_one/shared/content/content_actions/track_progress.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "sources/content_repository.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace orvia {

class PlayCommands;

// What the play paths ask of the open detail page's state holder.
class DetailPlayPage : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;
    ~DetailPlayPage() override;

    // The page's state now.
    [[nodiscard]] virtual DetailPageView pageView() const = 0;
    // The content source the page loads from.
    [[nodiscard]] virtual const ContentRepository *source() const = 0;
    // Loads every row not loaded yet and gives all the rows; a failure is thrown. Raises
    // pageChanged() for each page it adds.
    virtual QCoro::Task<QList<ContentItem>> loadAllRemaining() = 0;
    // Has the page's own source play `item` in `mode`, reporting its collecting progress to
    // `onProgress` when one is given and the source can; a failure is thrown.
    virtual QCoro::Task<> playItem(
        ContentItem item, bool shuffle, QueuePlayMode mode, PlayProgress onProgress)
        = 0;

Q_SIGNALS:
    void pageChanged();

private:
    Q_DISABLE_COPY_MOVE(DetailPlayPage)
};

// Which road the header's play button takes (detailHeaderPlayRoad).
enum class DetailHeaderPlayRoad {
    // The loaded rows are sent as one list.
    PlayLoaded,
    // The missing pages are loaded first, then every row is sent as one list.
    LoadRemainingThenPlay,
    // The page's source plays the header item itself, reporting its progress.
    SourcePlaysHeader,
};

// Whether the header stands for its list: a header with a raw "_radio" value, every header on
// the provider "orvia_home" (exactly), an album, a playlist or a mix.
[[nodiscard]] bool detailHeaderStandsForList(const ContentItem &header, const QString &providerId);
// Every item is a track or a video (true for none).
[[nodiscard]] bool isPlayableTrackList(const QList<ContentItem> &items);
// The list the header's play may send as it is: the rows of a completely loaded page when the
// header stands for them, or when they are tracks and videos only, or on the "VIDEO" provider
// (any case) when there are any; none otherwise.
[[nodiscard]] std::optional<QList<ContentItem>> detailPlayAllItems(
    const DetailPageView &page, const QString &providerId);
// Whether the header's play must load the missing pages first: never once the page is done;
// always when the header stands for its list; else when the rows are tracks and videos only.
[[nodiscard]] bool detailNeedsEnsureAllTracks(
    const DetailPageView &page, const QString &providerId);
[[nodiscard]] DetailHeaderPlayRoad detailHeaderPlayRoad(
    const DetailPageView &page, const QString &providerId);

// Whether an item of `source` is played by the page's own source: on the provider "orvia_home"
// (exactly) every item is; else an item without a source, or one whose source is the
// provider's id (any case).
[[nodiscard]] bool detailIsNativeSource(const QString &providerId, const QString &source);
// An album whose raw "type" is "library-albums" in any case: an Apple Music library album.
[[nodiscard]] bool isAppleLibraryAlbum(const ContentItem &item);
// A tap plays from the tapped row: both are given, the index lies inside the siblings and the
// play-type setting is a from-here one (17, 18, 19).
[[nodiscard]] bool tapUsesFromHerePlay(const std::optional<QList<ContentItem>> &siblings,
    const std::optional<int> &index, int playType);
// The source an item is played through: its guarded service tag, else its raw "source" as
// text, else empty.
[[nodiscard]] QString detailItemSource(const ContentItem &item);

// Where the siblings of a tapped row come from.
enum class DetailSiblingsOrigin {
    // The page's own row list (a row of the page's item list).
    PageRows,
    // Another list: a module section, a disc group, another screen's list.
    Other,
};

// How a detail page hands music to the streamer: the header's play and shuffle, a tapped row,
// and the whole list a play-from-here or a queue action of the item sheet needs. It picks one
// of three roads: the page's own source plays the header item (building the queue itself, with
// progress); the page sends the rows it loaded, after loading the missing pages behind the
// track-collecting dialog (shown past 500 tracks); or an item of another service is queued
// through that service's own provider. The plays run inside the player's one queue-play step,
// which sends nothing while a CD plays; a call made inside that step passes `locked`, so no
// second step opens. Every request goes through the play commands, which tell a refusal; a
// list goes as their play-all inside the step, which leaves out what cannot be played.
//
// The answers are true once the request went out, false when it was refused (sign-in, CD),
// failed on the streamer or the page went away meanwhile (then silently). A failure to load the
// missing pages or of a list play reaches the caller, after the holders it made are closed.
class DetailPlayPaths : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        // The page's provider: the source of its header and rows.
        ContentProvider provider;
        // Must outlive the paths.
        const PlayCommands &actions;
        // The providers of the other services.
        ContentSources sources = {};
        // Empty: every item passes.
        ContentSignInGuard signInGuard = {};
        TrackProgressHost progress = {};
    };

    DetailPlayPaths(DetailPlayPage &page, Inputs inputs, QObject *parent = nullptr);
    ~DetailPlayPaths() override;

    // The header's play (shuffle off) and shuffle (on) buttons, inside the queue-play step.
    QCoro::Task<bool> playAllFromHeader(bool shuffle);
    // The header's play decision, for a caller already inside the queue-play step.
    QCoro::Task<bool> playAllFromHeaderNow(bool shuffle);

    // Every row once every page is loaded (at once when the page is done); `onProgress` is told
    // the rows and the track count after each page.
    QCoro::Task<QList<ContentItem>> loadRemainingTracks(PlayProgress onProgress = {});

    // Sends `list` (nothing for an empty one), or, without a list, has `play` play the header.
    QCoro::Task<bool> playAll(ContentItem header, QueuePlayMode mode, bool locked = false,
        std::optional<QList<ContentItem>> list = std::nullopt, PlayProgress onProgress = {},
        bool shuffle = false);
    // One album, playlist, artist or track on the road its source decides; the shuffle flag
    // does not travel to another service's provider.
    QCoro::Task<bool> play(ContentItem item, QueuePlayMode mode, bool guard = true,
        bool locked = false, PlayProgress onProgress = {}, bool shuffle = false);

    // A tapped row (of a kind that opens no page), with its place in the list it was tapped in.
    QCoro::Task<bool> playTappedTrack(ContentItem item, std::optional<int> index,
        std::optional<QList<ContentItem>> siblings,
        DetailSiblingsOrigin origin = DetailSiblingsOrigin::PageRows);

    // The list a play-from-here plays: the page's complete row list when `siblings` are its own
    // rows (loading what is missing first, behind the dialog), else `siblings` (behind a short
    // dialog past 500).
    QCoro::Task<QList<ContentItem>> siblingsForPlayFrom(
        QList<ContentItem> siblings, DetailSiblingsOrigin origin);
    // The page's full track list for the item sheet's queue actions on the page's own album or
    // playlist from the source `interceptor`; none for anything else.
    QCoro::Task<std::optional<QList<ContentItem>>> headerTracksForQueue(
        ContentItem item, const ContentRepository *interceptor);

    // The page's header when it is a playlist or an Apple Music library album: the playlist a
    // tapped row or a list comes from.
    [[nodiscard]] std::optional<ContentItem> recentPlaylist() const;
    [[nodiscard]] const ContentProvider &provider() const { return m_in.provider; }
    // The queue mode of a tap or a header play, from the play-type setting read now.
    [[nodiscard]] QueuePlayMode tapQueueMode() const;

private:
    Q_DISABLE_COPY_MOVE(DetailPlayPaths)

    [[nodiscard]] TrackProgressHost progressHost() const;
    // `action` inside the queue-play step unless `locked`; false when the step refused it.
    QCoro::Task<bool> runPlayBusy(std::function<QCoro::Task<bool>()> action, bool locked);
    QCoro::Task<bool> playListNow(
        QList<ContentItem> list, bool shuffle, std::optional<ContentItem> playlist);
    QCoro::Task<bool> playNatively(
        ContentItem item, QueuePlayMode mode, PlayProgress onProgress, bool shuffle);
    QCoro::Task<bool> enqueueThrough(
        ContentProvider provider, ContentItem item, QueuePlayMode mode, PlayProgress onProgress);
    QCoro::Task<bool> playTappedNatively(ContentItem item, std::optional<int> index,
        std::optional<QList<ContentItem>> siblings, DetailSiblingsOrigin origin);

    QPointer<DetailPlayPage> m_page;
    Inputs m_in;
};

} // namespace orvia

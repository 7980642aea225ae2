#pragma once

#include "core/bloc.h"
#include "core/event_controller.h"
#include "orvia_one/app_state/events/refresh_hooks.h"
#include "orvia_one/features/detail/bloc/detail_bloc_events.h"
#include "orvia_one/features/detail/bloc/detail_rules.h"
#include "orvia_one/features/detail/bloc/detail_services.h"
#include "orvia_one/features/detail/bloc/detail_state.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"
#include "orvia_one/shared/content/content_provider.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {

class DetailArtistPage;
class DetailOutsideChanges;
class DetailPageLoad;
class DetailRelatedSections;
class DetailRowPages;
class DetailStars;

// The state holder of one detail page (album, playlist, mix, artist, track, video, Kugou
// category, and the radio pages the item sheet opens), for one route item of one source. A
// load (DetailFetchEvent) reads the star, the header record, the rows (page by page as the
// user scrolls, or whole with each page shown as it comes), the related sections and, for an
// album, its other versions on the streaming services; an artist page gets its picture and
// sections instead, a Kugou category page its sections. The page follows stars, playlist likes
// and edits, tag edits and album art renamed elsewhere in the app, and reloads when the app
// switches to another streamer.
//
// Loads overlap safely: every load (a fetch, a sort change, the Kugou order switch, a new Kugou
// artist sort) starts a generation that owns the paging cursor and the set of row ids shown,
// and only the newest generation (with its load-mores) publishes; an overtaken load stops
// asking for pages and drops what still arrives, so rows of two loads or two streamers never
// mix. Star steps run one after the other: each tap shows its star at once, its cloud write
// waits for the one before, and a failed write puts back the star the cloud holds only while
// the page still shows the star that step put up. Handlers catch what fails inside them, log
// it and answer their reply with it; nothing escapes to the event loop.
//
// Replies: the fetch answers true, or the failure when the header and the first rows both
// failed; load-more answers the failure of its page (the cursor stays, so the next scroll asks
// again); play and the star step answer their failure; an ignored request answers empty.
//
// `rows` shows the items, changed by inserts and removals rather than resets.
//
// The holder keeps the page's face (properties, requests, rows); the work is done by parts it
// owns, one for each kind: the load of a page (DetailPageLoad), its rows (DetailRowPages), the
// related sections (DetailRelatedSections), the artist and Kugou category pages
// (DetailArtistPage), the changes from the rest of the app and the header cover
// (DetailOutsideChanges) and the star (DetailStars).
class DetailBloc : public ORVIA_BLOC(DetailState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the detail screen for its route item")

    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ isFailed NOTIFY stateChanged)
    Q_PROPERTY(int headerVersion READ headerVersion NOTIFY stateChanged)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY stateChanged)
    Q_PROPERTY(QString headerSubtitle READ headerSubtitle NOTIFY stateChanged)
    Q_PROPERTY(QString headerImageUrl READ headerImageUrl NOTIFY stateChanged)
    Q_PROPERTY(bool coverPending READ isCoverPending NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool done READ isDone NOTIFY stateChanged)
    // -1 while the source told none.
    Q_PROPERTY(qint64 total READ total NOTIFY stateChanged)
    Q_PROPERTY(bool favoriteSupported READ isFavoriteSupported NOTIFY stateChanged)
    Q_PROPERTY(int favoriteStar READ favoriteStar NOTIFY stateChanged)
    Q_PROPERTY(bool sortAscending READ isSortAscending NOTIFY stateChanged)
    Q_PROPERTY(bool videoListMode READ isVideoListMode NOTIFY stateChanged)
    Q_PROPERTY(int kugouAlgorithmSort READ kugouAlgorithmSort NOTIFY stateChanged)
    Q_PROPERTY(int kugouArtistTrackSort READ kugouArtistTrackSort NOTIFY stateChanged)
    Q_PROPERTY(int kugouArtistAlbumSort READ kugouArtistAlbumSort NOTIFY stateChanged)
    // The index of MusicAlbumTrackSort.
    Q_PROPERTY(int albumTrackSort READ albumTrackSortIndex NOTIFY stateChanged)
    Q_PROPERTY(QString artistImageUrl READ artistImageUrl NOTIFY stateChanged)
    Q_PROPERTY(QString providerId READ providerId CONSTANT)
    Q_PROPERTY(orvia::ContentItemListModel *rows READ rows CONSTANT)

public:
    // The page: its source (whose interceptor must outlive it) and the item it was opened with.
    struct Page
    {
        ContentProvider provider;
        ContentItem routeItem = {};
        // Upper case; empty: the provider's id upper-cased.
        QString providerId = {};
        // The service the star is kept under; empty: detailRatingMediaType.
        QString ratingMediaType = {};
        // The video service's classical catalogue, whose artists open as lists.
        bool classicCatalogue = false;
    };

    DetailBloc(const DetailServices &services, Page page, QObject *parent = nullptr);
    ~DetailBloc() override;

    // Ends the event-bus subscriptions, then the holder; a whole-list wait answers with the
    // rows shown.
    void close() override;

    // The service a page's star is kept under: ratingMediaTypeFor the item and the provider;
    // when that gives none, "YOUTUBE" on "ZIRUZIRUZ", else the provider id.
    [[nodiscard]] static QString detailRatingMediaType(
        const ContentItem &item, const QString &providerId);
    // The state a page starts in (and goes back to with DetailLoadingEvent).
    [[nodiscard]] DetailState initialState() const;

    [[nodiscard]] const ContentItem &routeItem() const { return m_page.routeItem; }
    [[nodiscard]] const ContentProvider &provider() const { return m_page.provider; }
    [[nodiscard]] ContentRepository &repository() const { return m_page.provider.source(); }
    [[nodiscard]] DetailSourceKind sourceKind() const { return m_source; }
    [[nodiscard]] const QString &ratingMediaType() const { return m_ratingMediaType; }
    // Whether the header's rows load page by page.
    [[nodiscard]] bool usesScrollPaging() const;

    [[nodiscard]] bool isLoading() const { return state().status == DetailStatus::loading; }
    [[nodiscard]] bool isLoaded() const { return state().status == DetailStatus::loaded; }
    [[nodiscard]] bool isFailed() const { return state().status == DetailStatus::error; }
    [[nodiscard]] int headerVersion() const { return state().headerVersion; }
    [[nodiscard]] QString headerTitle() const { return state().header.title; }
    [[nodiscard]] QString headerSubtitle() const { return state().header.subtitle; }
    [[nodiscard]] QString headerImageUrl() const
    {
        return state().header.imageUrl.value_or(QString());
    }
    [[nodiscard]] bool isCoverPending() const { return state().coverPending; }
    [[nodiscard]] bool isLoadingMore() const { return state().loadingMore; }
    [[nodiscard]] bool isDone() const { return state().done; }
    [[nodiscard]] qint64 total() const { return state().total.value_or(-1); }
    [[nodiscard]] bool isFavoriteSupported() const { return state().favoriteSupported; }
    [[nodiscard]] int favoriteStar() const { return state().favoriteStar; }
    [[nodiscard]] bool isSortAscending() const { return state().sortAscending; }
    [[nodiscard]] bool isVideoListMode() const { return state().videoListMode; }
    [[nodiscard]] int kugouAlgorithmSort() const { return state().kugouAlgorithmSort; }
    [[nodiscard]] int kugouArtistTrackSort() const { return state().kugouArtistTrackSort; }
    [[nodiscard]] int kugouArtistAlbumSort() const { return state().kugouArtistAlbumSort; }
    [[nodiscard]] int albumTrackSortIndex() const { return int(state().albumTrackSort); }
    [[nodiscard]] QString artistImageUrl() const
    {
        return state().artistImageUrl.value_or(QString());
    }
    [[nodiscard]] QString providerId() const { return m_providerId; }
    [[nodiscard]] ContentItemListModel *rows() { return &m_rows; }

    // The requests the page's views make, each adding its event.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> fetch();
    // DetailLoadingEvent, then fetch().
    [[nodiscard]] QCoro::Task<ResultValue<bool>> reload();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> loadMore();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> toggleFavorite();
    [[nodiscard]] QCoro::Task<ResultValue<bool>> play(
        ContentItem item, QueuePlayMode mode, bool shuffle = false, PlayProgress onProgress = {});
    // Every row once every page is loaded (at once when the page is done); a failure is thrown.
    [[nodiscard]] QCoro::Task<QList<ContentItem>> loadAllRemaining();

    // Answers the toast key of a failure, empty on success.
    Q_INVOKABLE QCoro::QmlTask blocToFetch();
    Q_INVOKABLE QCoro::QmlTask blocToLoadMore();
    // Answers "success_add_to_favorite" or "success_remove_favorite" once the star stands, the
    // failure's key when it did not, empty when no star is offered.
    Q_INVOKABLE QCoro::QmlTask blocToToggleFavorite();
    Q_INVOKABLE void blocToToggleSort();
    Q_INVOKABLE void blocToToggleKugouAlgorithm();
    Q_INVOKABLE void blocToToggleVideoViewMode();
    // `sort` is the index of MusicAlbumTrackSort; one outside is ignored.
    Q_INVOKABLE void blocToChangeAlbumTrackSort(int sort);
    Q_INVOKABLE void blocToChangeKugouArtistSort(int trackSort, int albumSort);

protected:
    void onStateChanged(const DetailState &previous) override;

private:
    Q_DISABLE_COPY_MOVE(DetailBloc)
    // The parts that hold the holder's work by kind. Each belongs to the holder, lives as long
    // as it, and reads the page, the services and the newest load here.
    friend class DetailArtistPage;
    friend class DetailBlocPart;
    friend class DetailOutsideChanges;
    friend class DetailPageLoad;
    friend class DetailRelatedSections;
    friend class DetailRowPages;
    friend class DetailStars;

    // One load's paging: the cursor of the next page and the ids of the rows it shows.
    struct Load
    {
        int nextOffset = 0;
        QSet<QString> seenIds = {};
        // A newer load began: this one publishes nothing more.
        bool overtaken = false;
    };
    using LoadRef = std::shared_ptr<Load>;

    void onLoading(DetailLoadingEvent event, Emitter emitter);
    QCoro::Task<> onPlay(DetailPlayRequested event, Emitter emitter);
    void onVideoViewModeToggled(DetailVideoViewModeToggled event, Emitter emitter);

    [[nodiscard]] QCoro::Task<ResultValue<bool>> answered(
        const Completer<ResultValue<bool>> &reply) const;

    // A new generation: the loads before it publish nothing more.
    LoadRef beginLoad();
    // The run may publish: it has not ended and its load is the newest. Reads nothing of the
    // holder, so a run may ask after its holder has gone.
    [[nodiscard]] static bool isLive(const Emitter &emitter, const LoadRef &load);

    DetailServices m_services;
    Page m_page;
    QString m_providerId;
    QString m_ratingMediaType;
    DetailSourceKind m_source;
    LoadRef m_load;
    ContentItemListModel m_rows;
    std::unique_ptr<DetailStars> m_stars;
    std::unique_ptr<DetailOutsideChanges> m_changes;
    std::unique_ptr<DetailRelatedSections> m_sections;
    std::unique_ptr<DetailArtistPage> m_artist;
    std::unique_ptr<DetailRowPages> m_rowPages;
    std::unique_ptr<DetailPageLoad> m_pageLoad;
};

} // namespace orvia

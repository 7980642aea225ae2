#pragma once

#include "models/content_module.h"
#include "orvia_one/features/detail/bloc/detail_items_model.h"
#include "orvia_one/features/detail/bloc/detail_view_page.h"
#include "orvia_one/features/detail/bloc/detail_view_rules.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_nav.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <optional>

namespace orvia {

// The desktop detail page's logic (QML: PcDetailView's `base`): the list window that grows by
// 100 rows near the end, the rows its item list draws, the header's controls, the heart, the
// sticky bar that shows on a wide window once the header scrolled away, the loading overlay,
// the empty message or a failed load's words and Retry, and the playlist-sync host; every
// header control and every tap sent on to the page's state holder, the play paths or the
// router. It reads the page's state (`page`) on each pageChanged() and raises stateChanged();
// the sticky bar redraws (stickyChanged()) only when the scroll offset crosses 280 or the
// window width crosses 1200.
//
// A tap on an album, playlist, mix, artist or category passes the sign-in check of its service
// and opens its page; any other item goes to the play paths, which check it themselves. Each
// step after a wait stops quietly once the view went.
class DetailViewBase : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the detail screen with its page's state holder")

    Q_PROPERTY(orvia::DetailItemsModel *items READ items CONSTANT)
    Q_PROPERTY(Body body READ body NOTIFY stateChanged)
    Q_PROPERTY(bool showsLoadingOverlay READ showsLoadingOverlay NOTIFY stateChanged)
    Q_PROPERTY(bool showsListEmpty READ showsListEmpty NOTIFY stateChanged)
    Q_PROPERTY(bool showsLoadFailed READ showsLoadFailed NOTIFY stateChanged)
    Q_PROPERTY(bool showsPlaylistSync READ showsPlaylistSync NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(int itemCount READ itemCount NOTIFY stateChanged)
    Q_PROPERTY(Heart heart READ heart NOTIFY stateChanged)
    Q_PROPERTY(int favoriteStar READ favoriteStar NOTIFY stateChanged)
    Q_PROPERTY(bool showsPlaylistSort READ showsPlaylistSort NOTIFY stateChanged)
    Q_PROPERTY(bool sortAscending READ sortAscending NOTIFY stateChanged)
    Q_PROPERTY(bool showsAlbumTrackSort READ showsAlbumTrackSort NOTIFY stateChanged)
    Q_PROPERTY(bool showsVideoListMode READ showsVideoListMode NOTIFY stateChanged)
    Q_PROPERTY(bool videoListMode READ videoListMode NOTIFY stateChanged)
    Q_PROPERTY(bool showsKugouAlgorithmSort READ showsKugouAlgorithmSort NOTIFY stateChanged)
    Q_PROPERTY(int kugouAlgorithmSort READ kugouAlgorithmSort NOTIFY stateChanged)
    Q_PROPERTY(bool stickyShown READ stickyShown NOTIFY stickyChanged)
    Q_PROPERTY(QString stickyTitle READ stickyTitle NOTIFY stateChanged)
    Q_PROPERTY(QString stickySubtitle READ stickySubtitle NOTIFY stateChanged)
    Q_PROPERTY(QString stickyImage READ stickyImage NOTIFY stateChanged)
    Q_PROPERTY(bool stickyRound READ stickyRound NOTIFY stateChanged)
    Q_PROPERTY(bool stickyPlayButtons READ stickyPlayButtons NOTIFY stateChanged)
    Q_PROPERTY(bool stickyHasMore READ stickyHasMore NOTIFY stateChanged)

public:
    enum class Body {
        Container = int(DetailBody::Container),
        Artist = int(DetailBody::Artist),
        ClassicArtist = int(DetailBody::ClassicArtist),
    };
    Q_ENUM(Body)

    enum class Heart {
        None = int(DetailHeartKind::None),
        PlaylistLike = int(DetailHeartKind::PlaylistLike),
        Heart = int(DetailHeartKind::Heart),
    };
    Q_ENUM(Heart)

    struct Inputs
    {
        // The page's state holder and its play paths; both must outlive the base.
        DetailViewPage &page;
        DetailPlayPaths &paths;
        // The provider's interceptor is the streamer library's music source.
        bool musicLibrary = false;
        // The provider's interceptor is the video service's classic catalogue.
        bool classicCatalogue = false;
        // The library's album track order; empty elsewhere.
        MultiAlbumTrackCompare trackCompare = {};
        // Another member's public cloud playlist or a user pick: the like button instead of
        // the heart. Empty: never.
        std::function<bool(const ContentItem &)> likeTarget = {};
        // Empty: every item passes.
        ContentSignInGuard signInGuard = {};
        // The page's place for navigation; empty: nothing opens.
        std::function<NavigationContext()> context = {};
    };

    explicit DetailViewBase(Inputs inputs, QObject *parent = nullptr);
    ~DetailViewBase() override;

    [[nodiscard]] DetailItemsModel *items() { return &m_items; }
    [[nodiscard]] const DetailViewFacts &facts() const { return m_facts; }
    [[nodiscard]] int visibleCount() const { return m_visibleCount; }
    [[nodiscard]] Body body() const;
    [[nodiscard]] bool showsLoadingOverlay() const;
    // Only for a list that answered no rows; a failed load shows showsLoadFailed instead.
    [[nodiscard]] bool showsListEmpty() const;
    // The rows failed to load: the words saying so and a Retry (blocToFetch) under the header.
    [[nodiscard]] bool showsLoadFailed() const { return m_facts.failed; }
    [[nodiscard]] bool showsPlaylistSync() const;
    [[nodiscard]] bool isLoadingMore() const { return m_facts.loadingMore; }
    [[nodiscard]] bool hasMore() const { return !m_facts.page.done; }
    [[nodiscard]] int itemCount() const { return int(m_facts.page.items.size()); }
    [[nodiscard]] Heart heart() const;
    [[nodiscard]] int favoriteStar() const { return m_facts.favoriteStar; }
    [[nodiscard]] bool showsPlaylistSort() const;
    [[nodiscard]] bool sortAscending() const { return m_facts.sortAscending; }
    [[nodiscard]] bool showsAlbumTrackSort() const;
    [[nodiscard]] bool showsVideoListMode() const;
    [[nodiscard]] bool videoListMode() const { return m_facts.videoListMode; }
    [[nodiscard]] bool showsKugouAlgorithmSort() const;
    [[nodiscard]] int kugouAlgorithmSort() const { return m_facts.kugouAlgorithmSort; }
    [[nodiscard]] bool stickyShown() const;
    [[nodiscard]] QString stickyTitle() const { return m_facts.page.header.title; }
    [[nodiscard]] QString stickySubtitle() const;
    [[nodiscard]] QString stickyImage() const;
    [[nodiscard]] bool stickyRound() const;
    [[nodiscard]] bool stickyPlayButtons() const;
    [[nodiscard]] bool stickyHasMore() const;

    // Where a tap leads; the view awaits it.
    QCoro::Task<> onItemTap(ContentItem item, std::optional<int> index = std::nullopt,
        std::optional<QList<ContentItem>> siblings = std::nullopt,
        DetailSiblingsOrigin origin = DetailSiblingsOrigin::Other);
    // A related section's view-all: its list, or its items as a fixed list (the library's
    // artist albums sorted as albums), titled with the section's title.
    void openViewAll(const ContentModule &module);
    // A tap in a related section (`module` as stored): its preview items are the siblings.
    QCoro::Task<> onSectionItemTap(ContentModule module, ContentItem item);
    // The page's service signed in or out (or Tidal changed country): the page starts over.
    void serviceSignInChanged(
        const QString &code, const DetailSignIn &before, const DetailSignIn &after);
    void reloadForServiceSessionChange();
    // The heart's tap: the next star through the state holder; answers the toast to show
    // ("success_add_to_favorite" or "success_remove_favorite"), empty when the change failed
    // or the view went.
    QCoro::Task<QString> toggleFavoriteWithToast();
    // Something asked the media tabs to refresh: a page of the streamer's music library loads
    // again (from its loading state); a page of any other source stays as it is.
    QCoro::Task<> onMediaTabRefresh();
    // After an album track order was picked: the window starts at 100 again.
    void resetWindow();

    // The page scrolled to `offset`, in a window `width` wide.
    Q_INVOKABLE void scrolled(qreal offset, qreal width);
    // The list scrolled to `position` of `maxExtent`: the window may grow.
    void listScrolled(qreal position, qreal maxExtent);
    // Both of the above, for the view's scroll and size changes.
    Q_INVOKABLE void viewScrolled(qreal offset, qreal maxExtent, qreal width);

    Q_INVOKABLE QCoro::QmlTask blocToFetch();
    Q_INVOKABLE QCoro::QmlTask blocToLoadMore();
    // Answers the toast key to show (empty when the change failed).
    Q_INVOKABLE QCoro::QmlTask blocToToggleFavorite();
    Q_INVOKABLE void blocToToggleSort();
    Q_INVOKABLE void blocToToggleVideoViewMode();
    Q_INVOKABLE void blocToToggleKugouAlgorithm();
    // A row of the item list (`row` of `items`).
    Q_INVOKABLE QCoro::QmlTask blocToTapRow(int row);
    // A disc header's view-all link.
    Q_INVOKABLE void blocToOpenDiscViewAll(int row);
    // `module` is a section's module, `item` a tapped item of it.
    Q_INVOKABLE void blocToOpenViewAll(const orvia::ContentModule &module);
    Q_INVOKABLE QCoro::QmlTask blocToTapSectionItem(const QVariant &module, const QVariant &item);
    // The play (shuffle off) and shuffle buttons of the page's header and of its sticky bar: an
    // artist page (not the classic catalogue's) has its source play the artist in the tap queue
    // mode; every other page takes the header's play decision (DetailPlayPaths).
    Q_INVOKABLE QCoro::QmlTask blocToPlayAll(bool shuffle);

Q_SIGNALS:
    void stateChanged();
    void stickyChanged();

private:
    Q_DISABLE_COPY_MOVE(DetailViewBase)

    [[nodiscard]] QString providerId() const;
    void refresh();
    void push(const QString &route, QVariant extra) const;
    QCoro::Task<> playAllNow(bool shuffle);

    Inputs m_in;
    DetailItemsModel m_items;
    DetailViewFacts m_facts;
    int m_visibleCount = DetailWindowStep;
    qreal m_lastOffset = 0;
    qreal m_width = 0;
};

} // namespace orvia

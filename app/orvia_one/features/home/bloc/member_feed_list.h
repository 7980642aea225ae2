#pragma once

#include "core/event_controller.h"
#include "orvia_one/features/home/bloc/home_services.h"
#include "orvia_one/features/home/bloc/social_feed_view.h"
#include "services/records/cloud_page_records.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class GenreFilterBloc;
class ServicesBloc;
class SocialFeedUseCases;
struct FeedLikeChangedEvent;

// The member feed page ("orvia_account_overlay/member_feed", titled "library_my_feed"): one
// member's posts, newest first, page by page (20 a page, by cursor), filtered by the home's
// media-type filter (the same saved choice), as the social feed's cards.
//
// The list is built from scratch on the first frame, when the filter's selection changes to
// other media types after its choices loaded, and on every post change made anywhere
// (FeedPostChangedEvent, even with the same media types). At most one page request counts as
// running; the end of the list coming within 200 px asks for the next one once. Further pages
// run under the app's busy overlay, the first one under the page's own loading indicator.
// Every list is a generation of its own: an answer asked for an older list is dropped, so a
// filter change mid-load shows only the new filter's posts and a forced reload never shows a
// post twice. A failed page ends the list. Likes show at once, go back when the cloud refuses,
// and are announced (FeedLikeChangedEvent) when it accepts; likes announced elsewhere patch the
// post here.
class MemberFeedListController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by HomeScreens")

    Q_PROPERTY(QString titleKey READ titleKey CONSTANT)
    Q_PROPERTY(bool initialLoading READ initialLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showList READ showList NOTIFY stateChanged)
    Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY stateChanged)
    Q_PROPERTY(bool loadingMore READ loadingMore NOTIFY stateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(orvia::SocialFeedListModel *posts READ posts CONSTANT)
    Q_PROPERTY(orvia::GenreFilterBloc *genreFilter READ genreFilter CONSTANT)

public:
    struct Inputs
    {
        qint64 memberId = -1;
        // Must outlive the controller.
        SocialFeedUseCases &feed;
        // The home's media filter (key "orviaHome"), owned by the page; null: every type.
        std::unique_ptr<GenreFilterBloc> filter = {};
        // Its choices follow the services shown; may be null.
        ServicesBloc *servicesHub = nullptr;
        // Further pages run under it; null: they run bare.
        BusyController *busy = nullptr;
        HomeServices services = {};
        SocialFeedServices cards = {};
    };

    // The distance from the end of the list within which the next page is asked for.
    static constexpr qreal LoadMoreDistance = 200;

    explicit MemberFeedListController(Inputs inputs, QObject *parent = nullptr);
    // Closes the filter.
    ~MemberFeedListController() override;

    [[nodiscard]] static QString titleKey() { return QStringLiteral("library_my_feed"); }
    [[nodiscard]] bool initialLoading() const { return m_initialLoading; }
    [[nodiscard]] bool showList() const;
    [[nodiscard]] bool showEmpty() const;
    [[nodiscard]] bool loadingMore() const { return m_loadingMore; }
    [[nodiscard]] bool hasMore() const { return m_hasMore; }
    [[nodiscard]] SocialFeedListModel *posts() const { return m_model.get(); }
    [[nodiscard]] GenreFilterBloc *genreFilter() const { return m_in.filter.get(); }
    [[nodiscard]] const QList<SocialFeedPost> &postList() const { return m_posts; }
    // The media types of the filter's selection; empty: all.
    [[nodiscard]] QString currentMediaTypes() const;

    // After the page's first frame.
    Q_INVOKABLE void started();
    // The list scrolled to `offset` of at most `maxExtent`.
    Q_INVOKABLE void scrolled(qreal offset, qreal maxExtent);
    Q_INVOKABLE void toggleLike(qint64 postId);
    Q_INVOKABLE void openPost(qint64 postId);
    Q_INVOKABLE void openAuthor(qint64 postId);
    Q_INVOKABLE void openReplyAuthor(qint64 postId, int replyIndex);
    Q_INVOKABLE void openTag(const QString &tag);

    // The list from scratch, unless it is already that of the current media types (`force`:
    // in any case). Ends when its first page is in (or dropped).
    QCoro::Task<> reload(bool force = false);
    // The next page of the current list, unless one is running or the list is complete.
    QCoro::Task<> loadMore();

Q_SIGNALS:
    void stateChanged();

private:
    Q_DISABLE_COPY_MOVE(MemberFeedListController)

    QCoro::Task<> loadMoreOf(QString mediaTypes);
    QCoro::Task<std::optional<SocialFeedPageData>> fetchPage(
        QString mediaTypes, std::optional<qint64> cursor);
    QCoro::Task<> toggleLikeTask(qint64 postId);
    QCoro::Task<> openPostTask(SocialFeedPost post);
    void followFilter();
    void patchLike(const FeedLikeChangedEvent &event);
    void show();
    [[nodiscard]] int indexOf(qint64 postId) const;
    [[nodiscard]] NavigationContext context() const;

    Inputs m_in;
    std::unique_ptr<SocialFeedListModel> m_model;
    QList<SocialFeedPost> m_posts;
    bool m_loadingMore = false;
    bool m_hasMore = true;
    bool m_initialLoading = true;
    std::optional<QString> m_loadedMediaTypes;
    // Raised by every reload; a page answer of an older list is dropped.
    int m_generation = 0;
    bool m_started = false;
    QStringList m_lastSelection;
    bool m_hadChoices = false;
    EventSubscription m_postChanges;
    EventSubscription m_likeChanges;
};

} // namespace orvia

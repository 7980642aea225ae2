#pragma once

#include "models/content_item.h"
#include "orvia_one/features/home/bloc/feed_compose_view.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "services/records/cloud_page_records.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

class SocialFeedUseCases;

// Opens the feed compose page, for a new post of a shared item or the edit of a post of the
// member's own, as a page of the shown shell branch after the player overlay has closed. The
// page is an account overlay ("orvia_account_overlay/feed_compose"), so a sign-in change
// closes it. Its view is made for it here (the page asks with its key) and goes with it.
// Made once by the composition root; `interceptor` and `services` must outlive it.
class FeedComposeScreens : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made once by the composition root")

public:
    static constexpr auto PageName = "orvia_account_overlay/feed_compose";

    FeedComposeScreens(
        SocialFeedUseCases &interceptor, FeedComposeServices services, QObject *parent = nullptr);
    ~FeedComposeScreens() override;

    // A new post of `item`, shared under `mediaType` ("TIDAL", "YOUTUBE", …); `hasTracks`: the
    // item resolved to at least one playable entry (a post of one without is refused on save).
    // The cover of `item` is its first picture. Completes with true when a post was made,
    // false when the page closed otherwise.
    QCoro::Task<bool> showFeedComposeScreen(
        NavigationContext context, bool hasTracks, ContentItem item, QString mediaType);
    // The edit of `post`, with its pictures, texts, tags and share scope. Completes with true
    // when the post was saved, false when the page closed otherwise.
    QCoro::Task<bool> showFeedEditScreen(NavigationContext context, SocialFeedPost post);

    // The view of the page pushed as `request` (its page key), a child of `page`; null for a
    // request that is not waiting (asked twice, or the page is gone).
    Q_INVOKABLE orvia::PcFeedComposeView *createView(QObject *page, int request);

private:
    Q_DISABLE_COPY_MOVE(FeedComposeScreens)

    struct Request
    {
        QPointer<PlayerAwareGoRouter> router = {};
        std::optional<ContentItem> item = {};
        QString mediaType = {};
        std::optional<SocialFeedPost> post = {};
        bool hasTracks = false;
    };

    QCoro::Task<bool> show(NavigationContext context, Request request);

    SocialFeedUseCases &m_interceptor;
    FeedComposeServices m_services;
    QHash<int, Request> m_requests;
};

} // namespace orvia

/*
 * Opens the compose page and supplies its view in two steps joined by the page key. show stores
 * the request under the key and pushes the page, which receives this object and the key as
 * arguments. The page then calls createView with them, which takes the request out of m_requests
 * and builds the view from it. The view's close callback pops the page with a bool, and that value
 * resumes show and becomes its answer.
 */
#include "orvia_one/features/home/bloc/feed_compose_screens.h"

#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/route_page.h"
#include "orvia_one/shared/auth/orvia_auth_stack_reconciler.h"

#include <QQmlEngine>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

const QUrl ComposePage(u"qrc:/Orvia/Features/Home/FeedComposeScreen.qml"_s);

} // namespace ORVIA_UNIT
} // namespace

FeedComposeScreens::FeedComposeScreens(
    SocialFeedUseCases &interceptor, FeedComposeServices services, QObject *parent)
    : QObject(parent), m_interceptor(interceptor), m_services(std::move(services))
{ }

FeedComposeScreens::~FeedComposeScreens() = default;

QCoro::Task<bool> FeedComposeScreens::showFeedComposeScreen(
    NavigationContext context, bool hasTracks, ContentItem item, QString mediaType)
{
    return show(std::move(context),
        Request{
            .item = std::move(item), .mediaType = std::move(mediaType), .hasTracks = hasTracks});
}

QCoro::Task<bool> FeedComposeScreens::showFeedEditScreen(
    NavigationContext context, SocialFeedPost post)
{
    // An edit sets hasTracks itself, as the condition on tracks concerns new posts.
    return show(std::move(context), Request{.post = std::move(post), .hasTracks = true});
}

QCoro::Task<bool> FeedComposeScreens::show(NavigationContext context, Request request)
{
    QPointer self(this);
    RoutePage page = OrviaAuthStackReconciler::asOverlay(
        RoutePage::plain(u"FeedComposeScreen"_s, ORVIA_UNIT::ComposePage), u"feed_compose"_s);
    page.key = nextRoutePageKey();
    page.screen.arguments
        = {{u"screens"_s, QVariant::fromValue<QObject *>(this)}, {u"request"_s, page.key}};
    const int key = page.key;
    // Read before `context` is moved into the push; createView needs the router later for closing.
    request.router = context.router;
    // Stored before the push, because the page can ask for its view while it is being pushed.
    m_requests.insert(key, std::move(request));
    QCoro::Task<QVariant> shown
        = closePlayerOverlayThenPushShell(std::move(context), std::move(page));
    const QVariant result = co_await std::move(shown);
    // This object may have been destroyed while the page was open, and m_requests with it.
    if (!self)
        co_return false;
    // Drops a request whose page closed without asking for its view; after createView the entry is
    // already gone and this does nothing.
    m_requests.remove(key);
    co_return result.toBool();
}

PcFeedComposeView *FeedComposeScreens::createView(QObject *page, int request)
{
    const auto found = m_requests.find(request);
    if (found == m_requests.end())
        return nullptr;
    // Moved out before the erase, which destroys the stored entry. A second call with the same key
    // then finds nothing and gets null.
    Request asked = std::move(*found);
    m_requests.erase(found);
    QPointer<PlayerAwareGoRouter> router = asked.router;
    auto close = [router, request](bool saved) {
        PageStackNavigator *navigator = router ? router->navigatorOf(request) : nullptr;
        const RoutePage *top = navigator ? navigator->top() : nullptr;
        // Pops only while this page is on top, so a late or repeated close leaves other pages
        // alone.
        if (top && top->key == request)
            navigator->pop(saved);
    };
    auto *view = new PcFeedComposeView(FeedComposeBloc::Inputs{.interceptor = m_interceptor,
                                           .item = std::move(asked.item),
                                           .mediaType = std::move(asked.mediaType),
                                           .post = std::move(asked.post),
                                           .hasTracks = asked.hasTracks,
                                           .pickGallery = m_services.pickGallery},
        m_services, request, std::move(close), page);
    // `page` is the view's parent and deletes it; without this, QML could claim an object returned
    // from an invokable.
    QQmlEngine::setObjectOwnership(view, QQmlEngine::CppOwnership);
    return view;
}

} // namespace orvia

#include "moc_feed_compose_screens.cpp"

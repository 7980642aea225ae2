/*
 * Carries out what a tap on the cloud rows asks for: the full list of a row, a detail page, or a
 * play. An item first passes the sign-in check, then its kind decides between navigation and
 * playing. The helpers beside it end a failed play quietly and tell whether a connected streamer
 * moved to a new address.
 */
#include "orvia_one/features/music/bloc/music_cloud_rows.h"

#include "core/detach.h"
#include "models/content_module.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/url_router.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content_list/content_all_source.h"
#include "orvia_one/shared/content_list/content_all_tap_rules.h"
#include "orvia_one/shared/feed/orvia_home_feed_support.h"

#include <exception>

namespace orvia {

using namespace Qt::Literals::StringLiterals;

void openCloudRowViewAll(UrlRouter *router, const ContentModule &module, const QString &logTag)
{
    if (!router)
        return;
    detach(router->push(u"/home/all"_s,
               viewAllRouteExtra(QVariant::fromValue(contentAllSectionSource(module)),
                   contentAllSectionTitle(module))),
        logTag);
}

QCoro::Task<> openOrPlayCloudRowItem(QPointer<const QObject> owner, CloudRowTapRoutes routes,
    ContentItem item, QString opensWith, std::optional<ContentProvider> provider)
{
    if (routes.navigation) {
        QCoro::Task<bool> asking = routes.navigation->allowItem(item);
        const bool allowed = co_await std::move(asking);
        // The check may take long enough for the page to go; routes holds plain pointers, which
        // must not be read again after that.
        if (!owner || !allowed)
            co_return;
    }
    const NavigationContext context
        = routes.navigation ? routes.navigation->context() : NavigationContext{};
    if (contentItemOpensAsPage(item.kind)) {
        if (routes.navigator) {
            QCoro::Task<> opening
                = routes.navigator->navigateToDetail(context, std::move(item), opensWith);
            co_await std::move(opening);
        }
        co_return;
    }
    // Page kinds have returned by now, with or without a navigator, so an album is never played
    // from here.
    if (!provider || !routes.actions)
        co_return;
    QCoro::Task<PlayOutcome> playing
        = playTappedItem(*routes.actions, std::move(*provider), std::move(item), {});
    co_await std::move(playing);
}

QCoro::Task<> withoutPlayFailure(QCoro::Task<> task)
{
    try {
        co_await std::move(task);
    } catch (const std::exception &) {
        // The content actions told the user.
    }
}

QCoro::Task<> noTap()
{
    co_return;
}

std::optional<bool> controlAddressChange(
    const std::optional<DeviceConnection> &previous, const std::optional<DeviceConnection> &current)
{
    if (!previous || !current)
        return std::nullopt;
    const QString before = previous->controlApiBase().value_or(QString());
    const QString after = current->controlApiBase().value_or(QString());
    if (before.isEmpty() || after.isEmpty() || before == after)
        return std::nullopt;
    const QString previousId = previous->deviceId.value_or(QString());
    // With "a" before and after the result is true, with "a" then "b" false. An empty earlier id
    // also gives false, even against another empty one, because two unknown ids prove nothing.
    return !previousId.isEmpty() && previousId == current->deviceId.value_or(QString());
}

} // namespace orvia

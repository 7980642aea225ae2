/*
 * Opens a playlist from the user picks by running the sign-in guard, settling which source it
 * belongs to, and handing it to the navigator under that source.
 */
#include "orvia_one/features/home/bloc/user_pick_open.h"

#include "core/lenient_json.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/service_login_guard.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QCoro::Task<> openUserPickPlaylist(
    UserPickOpenServices services, NavigationContext context, ContentItem item)
{
    if (!services.navigator)
        co_return;
    if (ServiceLoginGuard *guard = services.guard.data()) {
        QPointer<QObject> asking(context.navigator.data());
        const bool allowed = co_await guard->guardServiceItemAction(asking, item);
        // The guard may suspend for long, so the page is tested again after the wait.
        if (!allowed || !context.isMounted())
            co_return;
    }
    QString source = resolveItemServiceSource(item).value_or(QString());
    if (source.isEmpty())
        source = memberText(item.raw, "source");
    // The raw source is compared in upper case, so "orvia" also counts. Cloud playlists are
    // handled before the provider lookup and therefore open even when `sources` is null.
    const bool cloud = item.kind == ContentItemKind::playlist
        && (wordFlag(presentMember(item.raw, "isOrvia"))
            || memberText(item.raw, "source").toUpper() == u"ORVIA"_s);
    if (cloud) {
        co_await services.navigator->navigateToDetail(context, std::move(item), u"ORVIA"_s);
        co_return;
    }
    if (services.sources && contentProviderForSource(*services.sources, source))
        co_await services.navigator->navigateToDetail(context, std::move(item), source);
}

} // namespace orvia

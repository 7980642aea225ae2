/*
 * Opens the pages that belong to content: details, categories, playlist tags, music service pages,
 * and a web page for playlists that are not the app's own. ContentNavigator turns an item into a
 * route with its extra, then pushes it at once or, for detail pages, after closePlayerOverlayThen
 * has dealt with the player. Pushes are detached, so callers never get a page's result. The free
 * functions hold the rules that tell foreign playlists apart and bring web addresses into their v2
 * form.
 */
#include "orvia_one/shared/content/content_nav.h"

#include "core/detach.h"
#include "core/lenient_json.h"
#include "models/content_module.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/route_extras.h"
#include "orvia_one/router/shell_branches.h"
#include "orvia_one/shared/shell/music_service.h"

#include <QUrl>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Pushes once the player is gone; the page's result is not waited for.
QCoro::Task<> pushAfterPlayer(PlayerAwareGoRouter *router, QString route, QVariant extra)
{
    // The router can be null by the time the player has closed; then nothing opens.
    if (router)
        detach(router->push(std::move(route), std::move(extra)), u"content.open"_s);
    co_return;
}

QCoro::Task<> goThenPush(PlayerAwareGoRouter *router, QString root, QString route, QVariant extra)
{
    if (!router)
        co_return;
    // An empty root means the wanted branch is already shown. Otherwise the branch is switched
    // first, so that the page is pushed after the move to it.
    if (!root.isEmpty())
        router->go(root);
    detach(router->push(std::move(route), std::move(extra)), u"content.open"_s);
}

void pushNow(const NavigationContext &context, QString route, QVariant extra)
{
    if (context.router)
        detach(context.router->push(std::move(route), std::move(extra)), u"content.open"_s);
}

// The raw "playlist" when it is an object.
const Json *nestedPlaylist(const Json &raw)
{
    const Json *playlist = presentMember(raw, "playlist");
    return playlist && playlist->is_object() ? playlist : nullptr;
}

// The raw "url", else the nested playlist's, trimmed.
QString ownUrl(const Json &raw)
{
    QString url = valueText(presentMember(raw, "url")).trimmed();
    // A blank url counts as missing, so the nested playlist gets its turn.
    if (url.isEmpty()) {
        if (const Json *playlist = nestedPlaylist(raw))
            url = valueText(presentMember(*playlist, "url")).trimmed();
    }
    return url;
}

// A present value that says false: the boolean false, or "false" / "0" as trimmed text.
bool readsAsFalse(const Json *value)
{
    // A missing flag is not a no: a record that says nothing is not taken for foreign on this
    // ground.
    if (!value)
        return false;
    if (value->is_boolean())
        return !value->get<bool>();
    const QString text = lenientTextForm(*value).trimmed().toLower();
    return text == u"false" || text == u"0";
}

QVariant viewAllSource(QString path)
{
    return QVariant::fromValue(ContentViewAll{.path = std::move(path), .type = u"PLAYLIST"_s});
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ContentNavigator::ContentNavigator(Inputs inputs) : m_inputs(std::move(inputs))
{ }

QCoro::Task<> ContentNavigator::navigateToDetail(
    NavigationContext context, ContentItem item, QString source) const
{
    // Decided before the sign-in guard and the source lookup, so a foreign playlist opens its web
    // page without either.
    if (isZiruzIruzForeignPlaylist(item)) {
        if (context.isMounted()) {
            const QVariantMap page{
                {u"url"_s, ziruzIruzPlaylistDetailUrl(item)}, {u"title"_s, item.title}};
            pushNow(context, u"/orvia_tube/web"_s, page);
        }
        co_return;
    }
    // Copies: the navigator's inputs are read once, before anything waits.
    const ContentSources sources = m_inputs.sources;
    const ContentSignInGuard guard = m_inputs.signInGuard;
    // Upper case serves the comparison only; the guard and the provider lookup get the source as
    // it was given.
    const QString tag = source.toUpper();
    // The cloud's own items need no sign-in.
    if (guard && tag != u"ORVIA" && tag != u"UNITED") {
        QCoro::Task<bool> checking = guard(item, source);
        const bool allowed = co_await std::move(checking);
        if (!allowed)
            co_return;
    }
    // The sign-in check may have waited for long, so the screen and the router are looked at again
    // before anything is opened.
    if (!context.isMounted() || !context.router)
        co_return;
    if (!contentProviderForSource(sources, source))
        co_return;
    // The branch is read after the wait, so the page opens under the tab shown now and not the one
    // shown at the tap.
    QString route = detailRouteForBranch(context.router->shownBranchIndex());
    QVariant extra = detailRouteExtra(QVariant::fromValue(item), source);
    QCoro::Task<> opening = closePlayerOverlayThen(
        context, [route = std::move(route), extra = std::move(extra)](PlayerAwareGoRouter *router) {
            return pushAfterPlayer(router, route, extra);
        });
    co_await std::move(opening);
}

QCoro::Task<> ContentNavigator::navigateToServiceDetail(NavigationContext context,
    QVariant pageArgument, QString playType, QString routePath,
    QPointer<PlayerAwareGoRouter> router) const
{
    const std::optional<MusicService> service = musicServiceForPlayType(playType);
    if (!service)
        co_return;
    // A router handed in wins over the context's own.
    PlayerAwareGoRouter *shown = router ? router.data() : context.router.data();
    if (!shown)
        co_return;
    // Left empty when the service's branch is already shown, which makes goThenPush skip the
    // switch and keep what is open there.
    QString root = shown->shownBranchIndex() == musicServiceBranch(*service)
        ? QString()
        : musicServiceRoute(*service);
    QCoro::Task<> opening = closePlayerOverlayThen(
        context,
        [root = std::move(root), route = std::move(routePath), extra = std::move(pageArgument)](
            PlayerAwareGoRouter *after) { return goThenPush(after, root, route, extra); },
        router);
    co_await std::move(opening);
}

void ContentNavigator::openCategory(const NavigationContext &context, const ContentItem &item) const
{
    // An id such as "genres/12" opens the genre page; any other id, say "abc", lists the playlists
    // under "abc/playlists".
    if (item.id.startsWith(u"genres/")) {
        pushNow(context, u"/content/genre"_s, genreRouteExtra(item.id, item.title));
        return;
    }
    pushNow(context, u"/content/all"_s,
        viewAllRouteExtra(viewAllSource(item.id + u"/playlists"_s), item.title));
}

void ContentNavigator::navigateToPlaylistTag(
    const NavigationContext &context, const QString &tag, const std::optional<QString> &title) const
{
    const QString trimmed = tag.trimmed();
    if (trimmed.isEmpty())
        return;
    // Only a missing title falls back to the tag; a given blank one stays blank.
    const QString shownTitle = title.value_or(trimmed).trimmed();
    // Encoding keeps the tag apart from the "|" that separates it from the path: "a|b" is sent as
    // "a%7Cb".
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(trimmed));
    pushNow(context, u"/home/all"_s,
        viewAllRouteExtra(viewAllSource(u"playlist/tag|"_s + encoded), shownTitle));
}

QString ContentNavigator::ownWebAddress(const QString &url) const
{
    // Resolved first, because a relative address has no host of its own to compare.
    const QString resolved = ziruzIruzResolveUrl(m_inputs.ziruzIruzWebBase, url);
    const QUrl address(resolved);
    const QUrl base(m_inputs.ziruzIruzWebBase);
    // A record's address opens in the app's web view only on the service's own site.
    if (!address.isValid() || address.scheme() != u"https" || address.host().isEmpty()
        || address.host().compare(base.host(), Qt::CaseInsensitive) != 0)
        return {};
    return resolved;
}

QString ContentNavigator::ziruzIruzPlaylistDetailUrl(const ContentItem &item) const
{
    const Json &raw = item.raw;
    const QString url = ownUrl(raw);
    // An address that ownWebAddress turns down is not an end: the page address is then built from
    // the playlist's id.
    if (!url.isEmpty()) {
        if (QString address = ownWebAddress(url); !address.isEmpty())
            return address;
    }
    // The nested playlist's key comes first, then the record's own "clientKey" or "playlistId",
    // and the item's id last.
    const Json *playlist = nestedPlaylist(raw);
    QString id = playlist ? valueText(presentMember(*playlist, "clientKey")) : QString();
    if (id.isEmpty())
        id = firstNonBlankMemberText(raw, {"clientKey", "playlistId"});
    if (id.isEmpty())
        id = item.id;
    const QString path
        = u"plst/detail?plstId="_s + QString::fromLatin1(QUrl::toPercentEncoding(id));
    return ziruzIruzWebV2Url(m_inputs.ziruzIruzWebBase, path);
}

QString detailRouteForBranch(int index)
{
    // An index without a root path falls back to the services branch, so the route always has a
    // parent from the shell's own table.
    const QString root = shellBranchRootPath(index);
    return (root.isEmpty() ? shellBranchRootPath(ShellBranchIndex::Services) : root)
        + u"/content_detail"_s;
}

bool isZiruzIruzForeignPlaylist(const ContentItem &item)
{
    if (item.kind != ContentItemKind::playlist)
        return false;
    const Json &raw = item.raw;
    const Json *playlist = nestedPlaylist(raw);
    const QString url = ownUrl(raw);
    const QString entityType = valueText(presentMember(raw, "entityType")).trimmed();
    const QString source = valueText(presentMember(raw, "source")).toUpper();
    // A url together with the service's source tag is enough when no "entityType" is present; the
    // "isOrvia" flags are not asked then.
    if (!url.isEmpty() && isZiruzIruzPlayTypeText(source) && entityType.isEmpty())
        return true;
    // Either record saying no is enough, even when the other says yes.
    const bool notOrvia = readsAsFalse(presentMember(raw, "isOrvia"))
        || (playlist && readsAsFalse(presentMember(*playlist, "isOrvia")));
    if (!notOrvia)
        return false;
    // The first type that is not empty decides, so a "type" of another value hides a "mediaType"
    // of YOUTUBE.
    QString type = valueText(presentMember(raw, "type"));
    if (type.isEmpty() && playlist)
        type = valueText(presentMember(*playlist, "type"));
    if (type.isEmpty())
        type = valueText(presentMember(raw, "mediaType"));
    return type.toUpper() == u"YOUTUBE";
}

bool isZiruzIruzPlayTypeText(const QString &playType)
{
    const QString tag = playType.toUpper();
    return tag == u"ZIRUZIRUZ" || tag == u"YOUTUBE";
}

bool shouldRefreshArtistImage(const ContentItem &item)
{
    const Json *flag = presentMember(item.raw, "_refreshArtistImage");
    // Only a real boolean counts; the text "true" does not ask for a refresh.
    return flag && flag->is_boolean() && flag->get<bool>();
}

// Makes an address absolute and moves the old playlist detail paths to v2. With base B,
// "pc/plst/detail?plstId=5" becomes "B/pc/plst/detail?plstId=5" and then
// "B/pc/v2/plst/detail?plstId=5".
QString ziruzIruzResolveUrl(const QString &base, const QString &url)
{
    // Joined first, so a relative "pc/plst/detail" is found by its leading "/" too.
    QString normalised = url.startsWith(u"http") ? url
        : url.startsWith(u'/')                   ? base + url
                                                 : base + u'/' + url;
    // An address already in v2 form is left as it is.
    if (!normalised.contains(u"/mobile/v2/plst/detail")
        && !normalised.contains(u"/pc/v2/plst/detail")) {
        // The numbers 19 and 15 are the lengths of the searched paths and must change with them;
        // the query behind the path is kept.
        if (const qsizetype at = normalised.indexOf(u"/mobile/plst/detail"); at >= 0)
            normalised.replace(at, qsizetype(19), u"/mobile/v2/plst/detail"_s);
        else if (const qsizetype pc = normalised.indexOf(u"/pc/plst/detail"); pc >= 0)
            normalised.replace(pc, qsizetype(15), u"/pc/v2/plst/detail"_s);
    }
    return normalised;
}

// Puts any path under the desktop v2 root. "/mobile/v2/plst/detail" loses its slash, then the 10
// characters of "mobile/v2/", and comes out as base plus "/pc/v2/plst/detail".
QString ziruzIruzWebV2Url(const QString &base, const QString &path)
{
    QString rest = path;
    if (rest.startsWith(u'/'))
        rest.remove(0, 1);
    // At most one prefix is taken off, and only after the leading slash has gone, since both are
    // matched without it.
    if (rest.startsWith(u"mobile/v2/"))
        rest.remove(0, 10);
    else if (rest.startsWith(u"pc/v2/"))
        rest.remove(0, 6);
    return base + u"/pc/v2/"_s + rest;
}

} // namespace orvia

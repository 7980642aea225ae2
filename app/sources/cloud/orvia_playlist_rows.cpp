/*
 * Reads playlists and banners from the cloud and turns the replies into home page sections or list
 * pages. The methods that send a request follow one path: take a lifetime guard and the member
 * token from the shared context, stop without a request when the token is empty, await one read,
 * check the guard, then map the reply to items. Sections swallow a failed read and come back
 * absent, while onOrviaPlaylistPageWithTotal may rethrow it. The context is held by reference and
 * has to outlive this object; the guard must be checked after each wait before the context is used
 * again.
 */
#include "sources/cloud/orvia_playlist_rows.h"

#include "core/lenient_json.h"
#include "data/dtos/orvia_dto.h"
#include "services/cloud/orvia_member_dio_service.h"
#include "services/cloud/orvia_playlist_dio_service.h"
#include "sources/content_repository.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The reply, or none when the request failed: the row built from it is then left out. The
// answer or the failure is noted in `reads`.
QCoro::Task<std::optional<Json>> replyOrNone(QCoro::Task<Json> request, SharedReadTally reads)
{
    // Both parameters are taken by value, so they live in this coroutine's own frame while it
    // waits. It touches no context, which lets callers check their guard after it returns; the
    // tally is noted either way.
    std::optional<Json> reply;
    try {
        reply = co_await std::move(request);
    } catch (...) {
        linked_reads::noteFailed(reads);
        co_return std::nullopt;
    }
    // Counts as answered whatever the reply holds. A reply without usable entries therefore gives
    // no section, yet is not a failure in the tally.
    linked_reads::noteAnswered(reads);
    co_return reply;
}

QString myPlaylistViewAllPath(const QString &mediaTypes)
{
    // The two names compared below stand for the plain list, in any letter case: " orvia " gives
    // "home_my_playlist". Other values are trimmed but keep their case, so " Radio " gives
    // "home_my_playlist|Radio".
    const QString media = mediaTypes.trimmed();
    const QString upper = media.toUpper();
    if (media.isEmpty() || upper == u"ORVIA"_s || upper == u"UNITED"_s)
        return u"home_my_playlist"_s;
    return u"home_my_playlist|"_s + media;
}

QString onPlaylistViewAllPath(const QString &mediaTypes)
{
    // No name is special here, unlike in myPlaylistViewAllPath: only a blank value drops the
    // suffix, and "ORVIA" gives "orvia|on_playlist|ORVIA".
    const QString media = mediaTypes.trimmed();
    return media.isEmpty() ? u"orvia|on_playlist"_s : u"orvia|on_playlist|"_s + media;
}

std::optional<ContentItem> bannerItem(const Json &banner)
{
    // A banner without a picture has nothing to show and is dropped.
    const QString image = memberText(banner, "imageUrl");
    if (image.isEmpty())
        return std::nullopt;
    const QString link = memberText(banner, "linkUrl");
    // The id falls back to the picture's address when there is no link. The raw record keeps the
    // link itself, empty if absent, so a reader can tell which of the two the id holds.
    ContentItem item{.kind = ContentItemKind::unknown,
        .id = link.isEmpty() ? image : link,
        .title = memberText(banner, "title"),
        .imageUrl = image};
    item.raw = Json::object();
    item.raw["linkUrl"] = toStd(link);
    return item;
}

// The playlists of a recommendation reply: each entry's "playlist" record.
Json recommendedPlaylists(const Json &reply)
{
    // Reshapes the reply so that OrviaDto::playlists can read it:
    // {"recommends":[{"playlist":A},{"playlist":B}]} becomes {"playlists":[A,B]}. Entries without
    // a playlist object are skipped, and a reply without a "recommends" array gives an empty list.
    Json playlists = Json::array();
    const Json root = OrviaDto::playlistRoot(reply);
    const Json *recommends = root.is_object() ? presentMember(root, "recommends") : nullptr;
    if (recommends && recommends->is_array()) {
        for (const Json &entry : *recommends) {
            const Json *playlist = entry.is_object() ? presentMember(entry, "playlist") : nullptr;
            if (playlist && playlist->is_object())
                playlists.push_back(*playlist);
        }
    }
    Json wrapped = Json::object();
    wrapped["playlists"] = std::move(playlists);
    return wrapped;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

QCoro::Task<std::optional<ContentModule>> OrviaPlaylistRows::myPlaylistSection(
    QString mediaTypes, bool allowEmpty, SharedReadTally reads)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QString token = m_ctx.token();
    if (token.isEmpty())
        co_return std::nullopt;
    QList<ContentItem> items;
    try {
        const Json reply
            = co_await m_ctx.playlist().playlists(mediaTypes, u"playlist"_s, 20, token);
        alive.check();
        // Mapping stays inside the try, so a reply that cannot be mapped counts as a failed read.
        items = OrviaDto::playlists(reply, m_ctx.sourceTag());
    } catch (...) {
        // The catch also receives whatever the check inside the try throws. Checking again first
        // lets that leave the method instead of being noted as a failed read.
        alive.check();
        linked_reads::noteFailed(reads);
        co_return std::nullopt;
    }
    linked_reads::noteAnswered(reads);
    // The hints run before the pictures are resolved and before the emptiness test, so items they
    // change or remove are taken into account by both.
    if (m_ctx.options().playlistHints)
        items = m_ctx.options().playlistHints(std::move(items));
    items = m_ctx.withResolvedImages(std::move(items));
    // allowEmpty keeps the section only for a read that succeeded with no items; a missing token
    // or a failed read has already returned without one.
    if (items.isEmpty() && !allowEmpty)
        co_return std::nullopt;
    ContentModule module = linked_reads::sectionTitled(u"tidal_sec_my_playlists"_s);
    module.layout = ContentModuleLayout::orviaPlaylist;
    module.items = items;
    module.carouselLimit = 20;
    module.viewAll
        = ContentViewAll{.path = myPlaylistViewAllPath(mediaTypes), .type = u"PLAYLIST"_s};
    co_return module;
}

QCoro::Task<std::optional<ContentModule>> OrviaPlaylistRows::onOrviaPlaylistSection()
{
    const Lifetime::Guard alive = m_ctx.guard();
    QList<ContentItem> items = co_await onOrviaPlaylistPage();
    alive.check();
    if (items.isEmpty())
        co_return std::nullopt;
    ContentModule module = linked_reads::sectionTitled(m_ctx.titleKey());
    module.layout = ContentModuleLayout::recentNewPlaylist;
    module.items = std::move(items);
    // The page above was loaded without an override, so the owner's media types in this path lead
    // to the same selection as the row.
    module.viewAll
        = ContentViewAll{.path = onPlaylistViewAllPath(m_ctx.mediaTypes()), .type = u"PLAYLIST"_s};
    co_return module;
}

QCoro::Task<QList<ContentItem>> OrviaPlaylistRows::onOrviaPlaylistPage()
{
    const Lifetime::Guard alive = m_ctx.guard();
    // A row of the home page: a failed read shows no row rather than failing the page.
    std::optional<ContentPage> page;
    try {
        page = co_await onOrviaPlaylistPageWithTotal(10, 0);
    } catch (...) {
        page.reset();
    }
    // The catch above swallows everything, including what a guard check in the awaited method
    // throws, so this method checks its own guard before returning.
    alive.check();
    co_return page ? page->items : QList<ContentItem>{};
}

// Shared last step of the popular and newest sections, called once the reply is there and the
// guard is checked. No items means no section; an absent viewAll gives a section without a link to
// a full list.
std::optional<ContentModule> OrviaPlaylistRows::publicPlaylistSection(const QString &title,
    ContentModuleLayout layout, std::optional<ContentViewAll> viewAll, const Json &reply) const
{
    QList<ContentItem> items = m_ctx.withResolvedImages(
        OrviaDto::playlists(reply, m_ctx.sourceTag(), OrviaPlaylistOptions{.ownerSubtitle = true}));
    if (items.isEmpty())
        return std::nullopt;
    ContentModule module = linked_reads::sectionTitled(title);
    module.layout = layout;
    module.items = std::move(items);
    module.viewAll = std::move(viewAll);
    return module;
}

QCoro::Task<std::optional<ContentModule>> OrviaPlaylistRows::popularPlaylistSection(
    QString mediaTypes, SharedReadTally reads)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QString token = m_ctx.token();
    if (token.isEmpty())
        co_return std::nullopt;
    // Asks for page 0 with 10 entries, sorted by the last argument. The tally is noted inside
    // replyOrNone, so nothing is noted here.
    const std::optional<Json> fetched
        = co_await replyOrNone(m_ctx.playlist().playlists(mediaTypes, u"playlist/all"_s, 10, token,
                                   true, 0, u"PLAYLIST_THUMBUP"_s),
            reads);
    alive.check();
    if (!fetched)
        co_return std::nullopt;
    const Json &reply = *fetched;
    ContentViewAll viewAll{.path = u"home_popular_playlist"_s, .type = u"PLAYLIST"_s};
    co_return publicPlaylistSection(u"sec_popular_playlist"_s,
        ContentModuleLayout::fullWidthPlaylist, std::move(viewAll), reply);
}

QCoro::Task<std::optional<ContentModule>> OrviaPlaylistRows::recentNewPlaylistSection(
    QString mediaTypes, SharedReadTally reads)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QString token = m_ctx.token();
    if (token.isEmpty())
        co_return std::nullopt;
    const std::optional<Json> fetched
        = co_await replyOrNone(m_ctx.playlist().latestFilteredByLanguage(mediaTypes, token), reads);
    alive.check();
    if (!fetched)
        co_return std::nullopt;
    const Json &reply = *fetched;
    // This section has no view-all list, hence the nullopt.
    co_return publicPlaylistSection(u"sec_orvia_recent_playlist"_s,
        ContentModuleLayout::recentNewPlaylist, std::nullopt, reply);
}

QCoro::Task<std::optional<ContentModule>> OrviaPlaylistRows::recommendPlaylistSection(
    QString mediaTypes, SharedReadTally reads)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QString token = m_ctx.token();
    if (token.isEmpty())
        co_return std::nullopt;
    const std::optional<Json> fetched = co_await replyOrNone(
        m_ctx.playlist().playlists(mediaTypes, u"recommend"_s, 10, token, true, 0, QString()),
        reads);
    alive.check();
    if (!fetched)
        co_return std::nullopt;
    const Json &reply = *fetched;
    // Does not use publicPlaylistSection, because the reply has to be unwrapped first and each
    // item marked afterwards.
    QList<ContentItem> items
        = m_ctx.withResolvedImages(OrviaDto::playlists(recommendedPlaylists(reply),
            m_ctx.sourceTag(), OrviaPlaylistOptions{.ownerSubtitle = true}));
    if (items.isEmpty())
        co_return std::nullopt;
    // Marks the raw record of each item; the other sections here do not set this key.
    for (ContentItem &item : items)
        item.raw["orviaPublicPlaylist"] = true;
    ContentModule module = linked_reads::sectionTitled(u"sec_recommend_playlist"_s);
    module.layout = ContentModuleLayout::recommendPlaylist;
    module.items = std::move(items);
    co_return module;
}

QCoro::Task<std::optional<ContentModule>> OrviaPlaylistRows::bannerSection(
    QString resolutionType, SharedReadTally reads)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QString token = m_ctx.token();
    if (token.isEmpty())
        co_return std::nullopt;
    const std::optional<Json> fetched
        = co_await replyOrNone(m_ctx.member().banner(std::move(resolutionType), token), reads);
    alive.check();
    if (!fetched)
        co_return std::nullopt;
    const Json &reply = *fetched;
    // Entries that are not objects or have no picture are skipped one by one, so a bad entry does
    // not cost the others. The pictures are used as the cloud gives them, without
    // withResolvedImages.
    QList<ContentItem> items;
    const Json *banners = reply.is_object() ? presentMember(reply, "banners") : nullptr;
    if (banners && banners->is_array()) {
        for (const Json &banner : *banners) {
            if (!banner.is_object())
                continue;
            if (auto item = bannerItem(banner))
                items.append(std::move(*item));
        }
    }
    if (items.isEmpty())
        co_return std::nullopt;
    ContentModule module;
    module.layout = ContentModuleLayout::orviaHomeBanner;
    module.items = std::move(items);
    co_return module;
}

QCoro::Task<ContentPage> OrviaPlaylistRows::onOrviaPlaylistPageWithTotal(
    int pageSize, int offset, std::optional<QString> mediaTypesOverride)
{
    const Lifetime::Guard alive = m_ctx.guard();
    const QString token = m_ctx.token();
    if (token.isEmpty())
        co_return ContentPage{};
    // value_or looks only at whether an override is present: nullopt takes the owner's media
    // types, while an empty string stays empty.
    const QString media = mediaTypesOverride.value_or(m_ctx.mediaTypes()).trimmed();
    Json reply;
    try {
        // The service takes a page number, not an offset, so the offset is converted with the page
        // size.
        reply = co_await m_ctx.playlist().playlists(media, u"playlist/all"_s, pageSize, token, true,
            linked_reads::pageOf(offset, pageSize), u"PLAYLIST_RECENT"_s);
        alive.check();
    } catch (...) {
        alive.check();
        // Rethrows the read's own exception when a failure at this offset must fail the list.
        // Otherwise the empty page hides it from the caller.
        if (failureFailsTheList(offset))
            throw;
        co_return ContentPage{};
    }
    co_return ContentPage{.items = m_ctx.withResolvedImages(OrviaDto::playlists(reply,
                              m_ctx.sourceTag(), OrviaPlaylistOptions{.ownerSubtitle = true})),
        .total = linked_reads::totalOf(reply)};
}

} // namespace orvia

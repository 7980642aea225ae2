#pragma once

#include "models/content_item.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/content_provider.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace orvia {

// Whether an item may be opened or played: the streaming-service sign-in check of the item's
// own service, else of `providerSource` when that names a service. It shows its own notice
// and answers false when the service stays signed out.
using ContentSignInGuard
    = std::function<QCoro::Task<bool>(ContentItem item, QString providerSource)>;

// Opens the page an item leads to: its source's detail page on the shell branch in view, a
// category's genre page or playlist list, the playlists of a tag, a service's page on that
// service's own branch, or, for a plain video-service playlist the maker's cloud does not hold,
// the video service's web page. The full-window player is closed first; a streaming-service
// item passes the sign-in guard first. Nothing is said when a page cannot be opened (no
// provider, refused sign-in, the screen went away).
class ContentNavigator
{
public:
    struct Inputs
    {
        ContentSources sources = {};
        // Empty: every item passes.
        ContentSignInGuard signInGuard = {};
        // The video service's web host ("https://…", no trailing slash).
        QString ziruzIruzWebBase = {};
    };

    explicit ContentNavigator(Inputs inputs);

    // The detail page of `item` of source `source`, pushed at the content-detail route of the
    // branch in view with the record of the item and the source.
    QCoro::Task<> navigateToDetail(
        NavigationContext context, ContentItem item, QString source) const;
    // `routePath` with `pageArgument` on the branch of the service `playType` names (the video
    // service, Tidal, Qobuz, Bugs, Apple Music; any other does nothing), going to the service's
    // root first when another branch is in view. `router` replaces the context's.
    QCoro::Task<> navigateToServiceDetail(NavigationContext context, QVariant pageArgument,
        QString playType, QString routePath, QPointer<PlayerAwareGoRouter> router = {}) const;
    // An id under "genres/" opens the genre page, any other the list of the id's playlists.
    void openCategory(const NavigationContext &context, const ContentItem &item) const;
    // The playlists carrying `tag` (trimmed; blank does nothing), titled `title` or the tag.
    void navigateToPlaylistTag(const NavigationContext &context, const QString &tag,
        const std::optional<QString> &title = std::nullopt) const;

    // The web address of a video-service playlist's page: its own "url" (raw, else the nested
    // "playlist"'s) when that is on the service's https host, else the service's playlist page
    // of its id.
    [[nodiscard]] QString ziruzIruzPlaylistDetailUrl(const ContentItem &item) const;

private:
    // An address of `url` on the service's own https host, or empty.
    [[nodiscard]] QString ownWebAddress(const QString &url) const;

    Inputs m_inputs;
};

// The content-detail route of shell branch `index`: its root followed by "/content_detail";
// the services branch's for an index outside 0..16.
[[nodiscard]] QString detailRouteForBranch(int index);

// A playlist item of the video service that the maker's cloud does not hold, shown as a web
// page: one with its own "url" and a video-service "source" but no "entityType", or one marked
// "isOrvia" false (raw or nested "playlist") whose type says "YOUTUBE".
[[nodiscard]] bool isZiruzIruzForeignPlaylist(const ContentItem &item);
// "ZIRUZIRUZ" or "YOUTUBE", in any case.
[[nodiscard]] bool isZiruzIruzPlayTypeText(const QString &playType);
// The item's raw "_refreshArtistImage" is the boolean true.
[[nodiscard]] bool shouldRefreshArtistImage(const ContentItem &item);

// The video service's web addresses: an absolute address stays (a playlist page path moves
// to its v2 form first); a relative one is joined to `base` with one "/".
[[nodiscard]] QString ziruzIruzResolveUrl(const QString &base, const QString &url);
// `base` + "/pc/v2/" + `path` without a leading "/", "mobile/v2/" or "pc/v2/".
[[nodiscard]] QString ziruzIruzWebV2Url(const QString &base, const QString &path);

} // namespace orvia

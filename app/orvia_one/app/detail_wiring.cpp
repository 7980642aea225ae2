/*
 * Gathers the app root's objects and what the app object made into the services the detail pages
 * run on. The cover watches wrap a playlist reload for the watcher, the sign-in sources give four
 * different auth blocs one common shape, and AppDetailSupport answers for the member and the
 * profiles. detailScreensInputs then joins the sign-in sources and the support with the rest.
 * Nearly everything is handed on as a borrowed pointer or reference, so lifetimes stay with the
 * owners.
 */
#include "orvia_one/app/detail_wiring.h"

#include <QPointer>

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/my_playlist_covers.h"
#include "orvia_one/shared/social/user_profile_opener.h"
#include "sources/content_repository.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/member_use_cases.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Takes the playlist by value so that it lives in the coroutine's own frame while the request
// runs; `source` is only referenced. Nothing here gives an empty optional: the task ends with an
// item or with an exception.
QCoro::Task<std::optional<ContentItem>> reloadPlaylist(
    ContentRepository &source, ContentItem playlist)
{
    QCoro::Task<ContentItem> loading = source.albumDetail(std::move(playlist));
    co_return co_await std::move(loading);
}

template<typename Holder>
DetailSignInSource signInOf(QString code, Holder &holder)
{
    // The reader may be called after the bloc is gone: the QPointer is null by then and the answer
    // is signed out. The typed pointer is needed beside `notifier`, as isSignedIn() is called on
    // the concrete bloc.
    const QPointer<Holder> guarded(&holder);
    return {.code = std::move(code), .notifier = QPointer<BlocBase>(&holder), .read = [guarded] {
                return DetailSignIn{.signedIn = guarded && guarded->isSignedIn()};
            }};
}

DetailSignInSource tidalSignInOf(TidalAuthBloc &holder)
{
    const QPointer<TidalAuthBloc> guarded(&holder);
    return {.code = u"TIDAL"_s, .notifier = QPointer<BlocBase>(&holder), .read = [guarded] {
                if (!guarded || !guarded->isSignedIn())
                    return DetailSignIn{};
                // Signed in without a user yet still counts as signed in, with an empty country
                // code.
                const std::optional<TidalUser> user = guarded->user();
                return DetailSignIn{
                    .signedIn = true, .countryCode = user ? user->countryCode : QString()};
            }};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

PlaylistEditServices::CoverWatch tidalCoverWatch(
    const MyPlaylistCoverWatcher &watcher, ContentRepository &tidal)
{
    return [&watcher, &tidal](ContentItem saved, std::optional<QString> oldCover,
               std::function<void(ContentItem)> report) {
        // The reload copies `saved` at each call, so the watcher can ask more than once and gets
        // the same request each time.
        watcher.watchTidalMyPlaylistCover([&tidal, saved] { return reloadPlaylist(tidal, saved); },
            std::move(report), std::move(oldCover));
    };
}

PlaylistEditServices::CoverWatch qobuzCoverWatch(
    const MyPlaylistCoverWatcher &watcher, ContentRepository &qobuz)
{
    return [&watcher, &qobuz](ContentItem saved, std::optional<QString> oldCover,
               std::function<void(ContentItem)> report) {
        ContentItem request = std::move(saved);
        // Only an object can carry the named key. A raw of [1, 2] is dropped and becomes
        // {"_qobuzCoverWatch": true}, while {"id": 7} keeps its id and gains the key.
        if (!request.raw.is_object())
            request.raw = Json::object();
        request.raw["_qobuzCoverWatch"] = true;
        watcher.watchQobuzMyPlaylistCover(
            [&qobuz, request] { return reloadPlaylist(qobuz, request); }, std::move(report),
            std::move(oldCover));
    };
}

DetailServices detailServicesOf(AppDependencies &root, FavoriteRatings *ratings,
    EventController *events, const ListViewStore *listView)
{
    return DetailServices{.ratings = ratings,
        .events = events,
        .albumFinder = &root.crossServiceAlbumFinder(),
        .listView = listView,
        .artistImages = &root.artistImageOverrides(),
        .artistImageFill = &root.artistImageFill(),
        .playlistDetails = &root.orviaPlaylistDetailMemory()};
}

AppDetailSupport::AppDetailSupport(
    AppDependencies &root, std::function<QString()> memberId, UserProfileOpener *profiles)
    : m_memberId(std::move(memberId)), m_members(&root.memberUseCases()), m_profiles(profiles)
{ }

AppDetailSupport::~AppDetailSupport() = default;

QString AppDetailSupport::memberId() const
{
    // Calling an empty std::function throws, so a missing getter is answered here as no member.
    return m_memberId ? m_memberId() : QString();
}

QCoro::Task<std::optional<Member>> AppDetailSupport::fetchProfile(qint64 memberId)
{
    return m_members->fetchProfile(memberId);
}

void AppDetailSupport::openProfile(qint64 memberId, QString name, QString profileImage)
{
    // The name is passed as a filled optional even when it is an empty string, so the opener never
    // sees "no name" from here.
    if (m_profiles)
        m_profiles->pushUserProfile(memberId, std::optional<QString>(name), profileImage);
}

DetailScreens::Inputs detailScreensInputs(
    AppDependencies &root, const DetailScreenWiring &wiring, AppDetailSupport &support)
{
    // Tidal has its own maker because its source also reports a country. Without a classic source
    // the catalogue stays nullopt, as the provider is built from the dereferenced pointer.
    return {.router = wiring.router,
        .services = {.detail = wiring.detail,
            .actions = &root.contentActionsServices(),
            .sources = root.contentSources(),
            .signInGuard = wiring.signInGuard,
            .progress
            = {.dialogs = wiring.dialogs, .suppression = wiring.suppression, .clock = wiring.clock},
            .sync = wiring.sync,
            .marks = wiring.marks,
            .gridColumns = wiring.gridColumns,
            .sections = wiring.sections,
            .dialogs = wiring.dialogs,
            .toasts = wiring.toasts,
            .navigator = &root.contentNavigator(),
            .signIns
            = {tidalSignInOf(root.tidalAuthBloc()), signInOf(u"QOBUZ"_s, root.qobuzAuthBloc()),
                signInOf(u"BUGS"_s, root.bugsAuthBloc()),
                signInOf(u"APPLE_MUSIC"_s, root.appleMusicAuthBloc())},
            .profiles = &support,
            .events = wiring.events,
            .kugouReports = wiring.kugouReports,
            .moreSheet = wiring.moreSheet,
            .favorites = wiring.favorites,
            .coverProbe = wiring.coverProbe,
            .classicCatalogue = root.contentSources().ziruzIruzClassic
                ? std::optional(
                    ziruzIruzClassicContentProvider(*root.contentSources().ziruzIruzClassic))
                : std::nullopt}};
}

} // namespace orvia

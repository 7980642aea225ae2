/*
 * Gathers what the view-all lists and genre pages need from the root and from the app object's
 * wiring into one inputs value. Service sign-ins are wrapped as a code, a notifier to watch and a
 * read function that gives the current state when called. AppContentListSupport forwards the
 * lists' questions to the root's sources, and one instance fills three roles in the inputs. Almost
 * everything is passed as a plain pointer, so nothing here keeps those objects alive.
 */
#include "orvia_one/app/content_list_wiring.h"

#include "core/lenient_json.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content_actions/library_folder_screen_opener.h"
#include "orvia_one/shared/content_list/content_all_view_rules.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "sources/cloud/orvia_home_source.h"
#include "sources/kugou/kugou_login.h"
#include "sources/music/music_source.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/tidal/tidal_source.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/playlist/playlist_add_use_cases.h"

#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Works for a holder that derives from BlocBase and has isSignedIn(). The mark it reads carries no
// country code, which is why Tidal has its own version below.
template<typename Holder>
ServiceSessionSource sessionOf(QString code, Holder &holder)
{
    // The read function may be called after the holder is gone; the QPointer is null by then and
    // the mark says signed out instead of touching freed memory.
    const QPointer<Holder> guarded(&holder);
    return {.code = std::move(code), .notifier = QPointer<BlocBase>(&holder), .read = [guarded] {
                return ServiceSessionMark{.signedIn = guarded && guarded->isSignedIn()};
            }};
}

// Like sessionOf, but the mark also carries the account's country code, so two signed-in marks can
// differ by country alone.
ServiceSessionSource tidalSessionOf(TidalAuthBloc &holder)
{
    const QPointer<TidalAuthBloc> guarded(&holder);
    return {.code = u"TIDAL"_s, .notifier = QPointer<BlocBase>(&holder), .read = [guarded] {
                // A holder that is gone and one that is signed out both give the default mark.
                if (!guarded || !guarded->isSignedIn())
                    return ServiceSessionMark{};
                // A session can be signed in without user details; the mark then says signed in
                // with an empty country code.
                const std::optional<TidalUser> user = guarded->user();
                return ServiceSessionMark{
                    .signedIn = true, .countryCode = user ? user->countryCode : QString()};
            }};
}

} // namespace ORVIA_UNIT
} // namespace

// The source must stay alive until the task has finished. An empty genre list gives an empty list
// of choices.
QCoro::Task<QList<QVariantMap>> qobuzGenreChoices(QobuzSource *qobuz)
{
    QCoro::Task<QList<Json>> loading = qobuz->genreList();
    const QList<Json> genres = co_await std::move(loading);
    QList<QVariantMap> choices;
    // Keeps the source's order and drops nothing: a genre with id "5" and name "Jazz" becomes
    // {"id": "5", "name": "Jazz"}, and a repeated genre appears twice.
    for (const Json &genre : genres)
        choices.append(
            {{u"id"_s, memberText(genre, "id")}, {u"name"_s, memberText(genre, "name")}});
    co_return choices;
}

// The playlist, Qobuz and Kugou objects are looked up once here, while the repository of a media
// type is looked up in the root at each call.
AppContentListSupport::AppContentListSupport(AppDependencies &root)
    : m_root(&root)
    , m_playlists(&root.playlistAddUseCases())
    , m_qobuz(&root.qobuzSource())
    , m_kugou(&root.kugouLogin())
{ }

AppContentListSupport::~AppContentListSupport() = default;

ContentRepository *AppContentListSupport::repositoryFor(const QString &mediaType) const
{
    return m_root->contentRepositoryFor(mediaType);
}

// Passes the use case's task straight on, so its result and any failure reach the caller
// unchanged.
QCoro::Task<bool> AppContentListSupport::deletePlaylists(QList<ContentItem> playlists)
{
    return m_playlists->deletePlaylists(std::move(playlists));
}

QCoro::Task<QList<QVariantMap>> AppContentListSupport::qobuzGenres()
{
    return qobuzGenreChoices(m_qobuz);
}

// The type is ignored: nullopt means no answer is known, which differs from an explicit false.
std::optional<bool> AppContentListSupport::appTypeVisibility(const QString &) const
{
    return std::nullopt;
}

QCoro::Task<bool> AppContentListSupport::kugouReachable()
{
    return m_kugou->checkIpAccessible();
}

ContentListScreens::Inputs contentListScreensInputs(
    AppDependencies &root, const ContentListWiring &wiring, AppContentListSupport &support)
{
    // `support` goes in as favoriteSources, playlistDeletion and filterChoices. Only Tidal's
    // session uses the helper that reads a country code; the other three use the general one.
    ContentAllScreenServices services{
        .clock = wiring.clock,
        .events = wiring.events,
        .preferences = &root.preferences(),
        .homeFallback = &root.orviaHomeSource(),
        .firstPages = root.contentFirstPages(),
        .busy = &root.busyController(),
        .rating = wiring.rating,
        .favoriteSources = &support,
        .playlistDeletion = &support,
        .artistImages = &root.artistImageOverrides(),
        .artistImageFill = &root.artistImageFill(),
        .dialogs = wiring.dialogs,
        .toasts = wiring.toasts,
        .marks = wiring.marks,
        .gridColumns = wiring.gridColumns,
        .viewMode = &root.viewModeBloc(),
        .taps = {.sources = &root.contentSources(),
            .navigator = &root.contentNavigator(),
            .guard = wiring.guard,
            .actions = &root.contentActionsServices(),
            .progress = {.dialogs = wiring.dialogs,
                .suppression = wiring.suppression,
                .clock = wiring.clock}},
        .sessions = {ORVIA_UNIT::sessionOf(u"QOBUZ"_s, root.qobuzAuthBloc()),
            ORVIA_UNIT::tidalSessionOf(root.tidalAuthBloc()),
            ORVIA_UNIT::sessionOf(u"BUGS"_s, root.bugsAuthBloc()),
            ORVIA_UNIT::sessionOf(u"APPLE_MUSIC"_s, root.appleMusicAuthBloc())},
        .filterChoices = &support,
        .folders = wiring.folders,
    };
    services.moreSheet = wiring.moreSheet;
    services.cardHoverActions = wiring.cardHoverActions;
    // The two genre callbacks hold bare source pointers taken from the root, so they must not be
    // called once the root is gone.
    return {.sources = &root.contentSources(),
        .router = wiring.router,
        .services = std::move(services),
        .genreModules = [tidal = &root.tidalSource()](
                            QString basePath) { return tidal->genreModules(std::move(basePath)); },
        .musicGenreModules
        = [music = &root.musicSource()](
              ContentItem genre) { return music->genreModules(std::move(genre)); }};
}

} // namespace orvia

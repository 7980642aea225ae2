/*
 * Wires the member's account: the use cases and sign-in state, and the identity and screens built
 * over them. buildAccount makes the sign-in use cases first, then the AuthBloc that starts with a
 * restore, then the member, device and rating use cases, which ask that bloc for the member at
 * call time. makeAuthIdentity and makeAuthScreens take the root and reach the sign-in state
 * through its authBloc(). Tokens and ids pass as callbacks, so a sign-in or a change of streamer
 * shows without rebuilding anything.
 */
#include "orvia_one/app/auth_wiring.h"

#include "core/detach.h"
#include "data/stores/orvia_user_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app_state/connection/device_secrets_hold.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/auth/bloc/auth_screens.h"
#include "orvia_one/features/web_view/web_view_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/auth/auth_bloc.h"
#include "orvia_one/shared/auth/orvia_auth_identity.h"
#include "sources/cloud/orvia_relation_providers.h"
#include "sources/music/music_source.h"
#include "usecases/auth_use_cases.h"
#include "usecases/member_device_use_cases.h"
#include "usecases/member_use_cases.h"
#include "usecases/orvia_rating_use_cases.h"

#include <QPointer>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

std::unique_ptr<OrviaAuthIdentity> makeAuthIdentity(
    AppDependencies &root, PlayerAwareGoRouter &router)
{
    return std::make_unique<OrviaAuthIdentity>(OrviaAuthIdentity::Inputs{
        .auth = &root.authBloc(), .openLogin = [router = QPointer(&router)] {
            // The guarded pointer turns a prompt after the router's destruction into nothing.
            if (router)
                detach(router->push(u"/login"_s), u"auth.prompt"_s);
        }});
}

std::unique_ptr<AuthScreens> makeAuthScreens(const AuthScreenWiring &wiring)
{
    AppDependencies &root = wiring.root;
    const std::function<DeviceConnection()> connection = root.connectionGetter();
    const QUrl api(root.orviaApiBase());
    // Dropping path and query leaves scheme, host and port, so a base ending in /api/v1 gives the
    // bare origin.
    const QString origin = api.adjusted(QUrl::RemovePath | QUrl::RemoveQuery).toString();
    QPointer<WebViewScreens> webViews(wiring.webViews);
    return std::make_unique<AuthScreens>(AuthScreens::Inputs{
        .parts = {.auth = &root.authBloc(),
            .busy = &root.busyController(),
            .suppression = wiring.suppression,
            .toasts = wiring.toasts,
            .dialogs = wiring.dialogs,
            .deviceToken =
                [connection] {
                    // Two cases give an empty token: no connection getter at all, and a connection
                    // that carries no token.
                    return connection ? connection().orviaToken.value_or(QString()) : QString();
                }},
        .router = &wiring.router,
        .accountOrigin = [origin] { return origin; },
        .languageCode =
            [] {
                // Looked up on each call, so a later language change is picked up; no translator
                // or no locale gives an empty code.
                const AppTranslator *translator = installedAppTranslator();
                const std::optional<AppLocale> locale
                    = translator ? translator->localizations().locale() : std::nullopt;
                return locale ? locale->languageCode() : QString();
            },
        .webPage =
            [webViews](const QUrl &url) {
                if (!webViews)
                    return UrlRouter::ScreenPage{};
                // The page is a local value, so the params inserted below apply to this request
                // alone.
                UrlRouter::ScreenPage page = webViews->screenPages().value(u"InAppWebViewScreen"_s);
                page.properties.insert(
                    u"params"_s, QVariantMap{{u"url"_s, url}, {u"fitted"_s, true}});
                return page;
            }});
}

namespace {
namespace ORVIA_UNIT {

// A library album's tracks for its favourite record; none before the library exists.
QCoro::Task<std::optional<Json>> libraryFavoritePayload(MusicSource *music, ContentItem item)
{
    if (!music)
        co_return std::nullopt;
    // The item is a by-value parameter so that it lives in the coroutine's frame while this
    // awaits.
    Json tracks = co_await music->favoriteTracksPayload(std::move(item));
    // A reply that is not an array and an array with no tracks both become nullopt, so callers
    // have one empty case to handle.
    if (!tracks.is_array() || tracks.empty())
        co_return std::nullopt;
    co_return tracks;
}

QCoro::Task<> libraryFavoriteUpload(MusicSource *music, Json record)
{
    // Without a library the task completes at once and the record is dropped.
    if (music)
        co_await music->uploadFavoriteImage(std::move(record));
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The member's account on the maker's cloud: its use case and the app-wide sign-in state,
// which starts from the stored member.
void buildAccount(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    // The hold is captured as a plain pointer and dereferenced at each call, so it must be set
    // before this runs and outlive the use cases.
    const DeviceSecretsHold *hold = p.secretsHold.get();
    p.authUseCases = &p.registrations.add(std::make_unique<AuthUseCases>(AuthUseCases::Inputs{
        .auth = *p.authRepository,
        .members = *p.memberRepository,
        .store = OrviaUserStore(in.preferences),
        .clock = in.clock,
        .connection = connection,
        .cloudBase = [base = in.env.orviaApiBase()] { return base; },
        .maySendAccountSecrets
        = [hold, connection] { return hold->maySendAccountSecrets(connection()); },
    }));
    // The busy controller is dereferenced here, so buildConnection, which makes it, has to run
    // first.
    auto bloc = std::make_unique<AuthBloc>(
        AuthBloc::Inputs{.auth = *p.authUseCases, .events = in.events, .busy = *p.busyController});
    bloc->add(AuthRestoreEvent{});
    p.authBloc = &p.registrations.add(std::move(bloc));

    // The member's own profile and devices ask the sign-in state for the token at each call.
    const MemberAccessToken accessToken = [bloc = QPointer<AuthBloc>(p.authBloc)] {
        // A bloc that is gone and a member who is signed out look alike: no token.
        const std::optional<OrviaUser> user = bloc ? bloc->currentUser() : std::nullopt;
        return user ? std::optional<QString>(user->accessToken) : std::nullopt;
    };
    // The address is read once, at build time, unlike the token.
    const auto cloudBase = [base = in.env.orviaApiBase()] { return base; };
    p.memberUseCases = std::make_unique<MemberUseCases>(MemberUseCases::Inputs{
        .members = *p.memberRepository,
        .clock = in.clock,
        .accessToken = accessToken,
        .cloudBase = cloudBase,
    });
    p.memberDeviceUseCases = std::make_unique<MemberDeviceUseCases>(MemberDeviceUseCases::Inputs{
        .devices = *p.memberDeviceRepository,
        .accessToken = accessToken,
        .cloudBase = cloudBase,
    });
    // The streamer library's payload and picture upload are read from its content source at
    // each rating: the source is made after the ratings.
    AppDependencies::Parts *parts = &p;
    // The callbacks below keep the address of the caller's Parts, so it must stay in place for as
    // long as the ratings can run.
    p.ratingUseCases = std::make_unique<OrviaRatingUseCases>(OrviaRatingUseCases::Inputs{
        .ratings = p.services->orviaRating,
        .playlists = p.services->orviaPlaylist,
        .memberId =
            [bloc = QPointer<AuthBloc>(p.authBloc)] {
                // Signed out gives an empty id here, where accessToken gives nullopt.
                const std::optional<OrviaUser> user = bloc ? bloc->currentUser() : std::nullopt;
                return user ? user->orviaId : QString();
            },
        .deviceId = [connection] { return connection().deviceId.value_or(QString()); },
        .accessToken = accessToken,
        .favoriteTracksPayload =
            [parts](ContentItem item) {
                return libraryFavoritePayload(parts->musicContent.get(), std::move(item));
            },
        .uploadFavoriteImage =
            [parts](Json record) {
                return libraryFavoriteUpload(parts->musicContent.get(), std::move(record));
            },
    });
}

} // namespace orvia

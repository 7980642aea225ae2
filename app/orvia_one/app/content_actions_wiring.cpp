#include "orvia_one/app/content_actions_wiring.h"

#include "models/list_view_store.h"
#include "orvia_one/app/app_dependencies_parts.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/cd/guard/cd_play_guard.h"
#include "orvia_one/shared/content/cards/media_playability.h"
#include "orvia_one/shared/content/content_actions/play_commands.h"
#include "orvia_one/shared/content/content_nav.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content_list/content_page_fetcher.h"
#include "orvia_one/shared/content_list/view_mode_bloc.h"
#include "sources/cloud/orvia_relation_providers.h"

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

QCoro::Task<bool> everyItemPasses()
{
    co_return true;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The play commands of every list, with the streamer's playability verdicts that the track rows
// collect. The sign-in guard of the streaming services is handed in by the app object
// (setContentSignInGuard), and so is the toast sink of the refusals (setPlayRefusalToasts);
// until then every item passes and a refusal shows nothing.
void buildContentActions(AppDependencies::Parts &p, const RootSources &in,
    const std::function<DeviceConnection()> &connection)
{
    p.contentSources = ContentSources{.tidal = p.tidalContent.get(),
        .qobuz = p.qobuzContent.get(),
        .bugs = p.bugsContent.get(),
        .kugou = p.kugouContent.get(),
        .appleMusic = p.appleMusicContent.get(),
        .vuruzIrido = p.radioContent.get(),
        .ziruzIruz = p.tube.get(),
        .orviaHome = p.orviaHome.get(),
        .music = p.musicContent.get(),
        .video = p.videoContent.get(),
        .ziruzIruzClassic = p.tubeClassic.get()};
    const CdPlayGuard *guard = p.cdPlayGuard.get();
    p.playabilityCache = std::make_unique<MediaPlayabilityCache>();
    // The verdicts the track rows asked for the connected streamer (ContentRowMarks::verdict).
    PlayabilityVerdict verdicts
        = [cache = p.playabilityCache.get(), connection](const ContentItem &item) {
              return cache->verdict(item, connection().deviceId.value_or(QString()));
          };
    p.contentActions = PlayCommands({.player = p.playerBloc,
        .cd = guard,
        .playType = [playType = p.musicPlayType] { return playType->currentType(); },
        .verdicts = std::move(verdicts)});
    p.contentNavigator
        = std::make_unique<ContentNavigator>(ContentNavigator::Inputs{.sources = p.contentSources,
            .signInGuard =
                [guard = &p.contentSignInGuard](ContentItem item, QString providerSource) {
                    return *guard ? (*guard)(std::move(item), std::move(providerSource))
                                  : ORVIA_UNIT::everyItemPasses();
                },
            .ziruzIruzWebBase = in.env.ziruzIruzWebBase()});
    p.viewMode = std::make_unique<ViewModeBloc>(ListViewStore(in.preferences));
    // Keyed by the connected streamer; the member's folders changing empties it before any
    // folder list reloads on the same news, so no reload joins a page of the old folders.
    p.contentFirstPages = std::make_shared<ContentFirstPages>(connection);
    p.contentFirstPagesOnDeviceChange = in.events.subscribe<DeviceChangedEvent>(
        [pages = p.contentFirstPages](const DeviceChangedEvent &event) {
            if (!event.sameDevice)
                pages->clear();
        });
    p.contentFirstPagesOnFolderChange = in.events.subscribe<LibraryFoldersChangedEvent>(
        [pages = p.contentFirstPages](const LibraryFoldersChangedEvent &) { pages->clear(); });
}

} // namespace orvia

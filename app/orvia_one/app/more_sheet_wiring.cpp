/*
 * Builds the item action sheet in four steps over one shared parts object: the pages, the
 * handlers, the sheet, then what opens from the sheet. Later steps take raw pointers to parts made
 * by earlier ones, so the steps can't be swapped freely and teardown runs the other way round. The
 * support object sits in the middle: the handlers and the sheet both reach the app through it, and
 * it refers back to the parts for the pages it opens.
 */
#include "orvia_one/app/more_sheet_wiring.h"

#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/more_sheet_support_wiring.h"
#include "orvia_one/features/content_actions/bloc/file_info_view.h"
#include "orvia_one/features/content_actions/bloc/qobuz_track_details.h"
#include "orvia_one/features/service_auth/bloc/service_auth_blocs.h"
#include "orvia_one/shared/content/action_sheet/bugs_mv_dialog.h"
#include "orvia_one/shared/content/action_sheet/card_hover_actions.h"
#include "orvia_one/shared/content/action_sheet/content_more_popup.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/action_sheet/more_sheet_handlers.h"
#include "services/dio_services.h"
#include "sources/bugs/bugs_source.h"
#include "sources/music/music_source.h"
#include "sources/qobuz/qobuz_source.h"
#include "sources/video/video_source.h"
#include "ui_kit/toast_bloc.h"
#include "usecases/playlist/playlist_service_sync.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

// Defined here and not in the header, where the parts' types are just forward-declared and a
// unique_ptr could not delete them.
MoreSheetParts::MoreSheetParts() = default;

MoreSheetParts::~MoreSheetParts()
{
    // Users go before what they use: the hover actions and the Bugs dialog were given the sheet,
    // the sheet the support and the handlers' table, and the handlers the support. Each reset also
    // nulls its pointer, so the support, which refers to this struct, would find null and not a
    // dangling dialog.
    hover.reset();
    bugsMvs.reset();
    sheet.reset();
    handlers.reset();
    support.reset();
    fileInfo.reset();
    trackDetails.reset();
    popup.reset();
}

namespace {
namespace ORVIA_UNIT {

// The window's popup, the file-info pages and Qobuz's track details.
void makeMoreSheetPages(MoreSheetParts &parts, const MoreSheetWiring &wiring)
{
    AppDependencies &root = wiring.root;
    parts.popup = std::make_unique<ContentMorePopup>();
    // Position alone tells the two fetchers apart: music first, video second. Each captures its
    // source's address by value, so it doesn't depend on this function's locals once it has
    // returned.
    parts.fileInfo = std::make_unique<FileInfoScreens>(
        [music = &root.musicSource()](
            ContentItem item) { return music->fetchFileInfo(std::move(item)); },
        [video = &root.videoSource()](
            ContentItem item) { return video->fetchFileInfo(std::move(item)); });
    parts.trackDetails
        = std::make_unique<QobuzTrackDetailsScreens>(QobuzTrackDetailsScreens::Fetchers{
            .albumTracks = [qobuz = &root.qobuzSource()](
                               ContentItem album) { return qobuz->detailItems(std::move(album)); },
            .trackDetail
            = [qobuz = &root.qobuzSource()](
                  ContentItem track) { return qobuz->trackDetails(std::move(track)); }});
}

// The actions carried out elsewhere than in the sheet: the streaming services' playlists,
// purchases and tokens, the tag saves, the pages above.
void makeMoreSheetHandlers(MoreSheetParts &parts, const MoreSheetWiring &wiring)
{
    AppDependencies &root = wiring.root;
    // Keeps a reference to `parts`, so the struct must stay at this address for as long as the
    // support lives.
    parts.support = std::make_unique<AppMoreSheetSupport>(wiring, parts);
    // The one support object fills four roles here, each through a different base class: sessions,
    // service actions, pages and tag editing. Pointers from the wiring that may be null are passed
    // on as they are.
    ContentMoreHandlers::Inputs in{.sources = root.contentSources(),
        .navigator = &root.contentNavigator(),
        .playlists = &root.playlistAddUseCases(),
        .playlistScreens = wiring.playlistScreens,
        .dialogs = wiring.dialogs,
        .toasts = wiring.toasts,
        .events = wiring.events,
        .loginGuard = wiring.loginGuard,
        .ratings = wiring.ratings,
        .trackRemoval = ServicePlaylistTrackRemoval({.tidal = &root.services().tidalContent,
            .qobuz = &root.services().qobuzContent,
            .bugs = &root.services().bugsContent}),
        .sessions = parts.support.get(),
        .serviceActions = parts.support.get(),
        .mirrors = &root.playlistServiceSync(),
        .pages = parts.support.get(),
        .metaInfo = parts.support.get(),
        .busy = &root.busyController()};
    parts.handlers = std::make_unique<ContentMoreHandlers>(std::move(in));
}

// The sheet itself, over the handlers' table.
void makeMoreSheetItself(MoreSheetParts &parts, const MoreSheetWiring &wiring)
{
    AppDependencies &root = wiring.root;
    // The popup is dereferenced and the handlers' table is fetched right here, so both earlier
    // steps must have run.
    parts.sheet = std::make_unique<ContentMoreSheet>(ContentMoreSheet::Inputs{.popup = *parts.popup,
        .clock = wiring.clock,
        .sources = root.contentSources(),
        .actionServices = &root.contentActionsServices(),
        .toasts = wiring.toasts,
        .loginGuard = wiring.loginGuard,
        .navigator = &root.contentNavigator(),
        .favorites = wiring.favorites,
        .readings = parts.support.get(),
        .trackPlayable = {},
        .clipboard = parts.support.get(),
        .progressDialogs = wiring.dialogs,
        .progressSuppression = wiring.suppression,
        .handlers = parts.handlers->table()});
    parts.sheet->setRouter(wiring.router);
}

// What opens from the sheet's rows, and the cards' hover actions over the sheet.
void makeMoreSheetFollowers(MoreSheetParts &parts, const MoreSheetWiring &wiring)
{
    AppDependencies &root = wiring.root;
    // The dialog needs the sheet, the sheet the handlers, and the handlers the support that opens
    // the dialog. Making the dialog after the sheet, and letting the support look it up in the
    // parts on use, breaks that circle.
    parts.bugsMvs = std::make_unique<BugsMvDialog>(BugsMvDialog::Inputs{.dialogs = wiring.dialogs,
        .bugs = &root.bugsSource(),
        .actionServices = &root.contentActionsServices(),
        .sheet = parts.sheet.get()});
    parts.hover = std::make_unique<CardHoverActions>(
        CardHoverActions::Inputs{.sources = root.contentSources(),
            .actionServices = &root.contentActionsServices(),
            .loginGuard = wiring.loginGuard,
            .favorites = wiring.favorites,
            .sheet = parts.sheet.get()});
    parts.hover->setRouter(wiring.router);
}

// The sheet's parts in the order they read each other.
constexpr std::array moreSheetSteps{
    &makeMoreSheetPages, &makeMoreSheetHandlers, &makeMoreSheetItself, &makeMoreSheetFollowers};

} // namespace ORVIA_UNIT
} // namespace

std::unique_ptr<MoreSheetParts> makeMoreSheet(const MoreSheetWiring &wiring)
{
    // On the heap, so the address the support keeps stays the same when ownership passes to the
    // caller. If a step throws, the parts made so far are torn down in the usual order, and
    // resetting those still null does nothing.
    auto parts = std::make_unique<MoreSheetParts>();
    for (const auto step : ORVIA_UNIT::moreSheetSteps)
        step(*parts, wiring);
    return parts;
}

} // namespace orvia

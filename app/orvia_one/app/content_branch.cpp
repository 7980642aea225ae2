/*
 * Builds the helpers that the list and detail pages read, keeps them in unique_ptr members and
 * hands raw pointers to the screens. The two screen makers exist from construction on, so they can
 * be referred to before their inputs are set. The order of the set-ups matters because each
 * pointer is taken at the moment of the call: row marks come before sections and both kinds of
 * pages, ratings before the list pages, sections before the detail pages. A helper not yet made
 * goes in as null and is not filled in later.
 */
#include "orvia_one/app/content_branch.h"

#include "core/detach.h"
#include "models/list_view_store.h"
#include "orvia_one/app/app_dependencies.h"
#include "orvia_one/app/content_screens_wiring.h"
#include "orvia_one/app/playlist_sync_wiring.h"
#include "orvia_one/features/content_actions/bloc/orvia_rating_favorites.h"
#include "orvia_one/features/content_list/bloc/content_list_screens.h"
#include "orvia_one/features/detail/bloc/detail_cover_image.h"
#include "orvia_one/features/detail/bloc/detail_screen.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/shared/content/action_sheet/content_more_sheet.h"
#include "orvia_one/shared/content/cards/content_row_marks.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/social/user_profile_opener.h"

#include <QDesktopServices>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// A list or detail screens' wiring completed with what every screen reads of the app.
template<typename Wiring>
Wiring withScope(const AppScope &app, Wiring wiring)
{
    // Replaces whatever the caller put in these seven fields; the rest of the wiring, such as its
    // marks, passes through as it came.
    wiring.router = &app.router;
    wiring.clock = app.clock;
    wiring.events = app.events;
    wiring.dialogs = app.dialogs;
    wiring.toasts = app.toasts;
    wiring.suppression = app.suppression;
    wiring.gridColumns = app.gridColumns;
    return wiring;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ContentBranch::ContentBranch()
    : m_contentListScreens(std::make_unique<ContentListScreens>())
    , m_detailScreens(std::make_unique<DetailScreens>())
{ }

// Defaulted here rather than in the header, which only forward-declares most of the held types;
// unique_ptr needs them complete to delete them.
ContentBranch::~ContentBranch() = default;

// Needs a non-null clock in the scope, as makeContentRowMarks dereferences it.
void ContentBranch::setUpRowMarks(const AppScope &app, OrviaAuthIdentity &identity)
{
    m_contentRowMarks = makeContentRowMarks(app, &identity);
}

void ContentBranch::setUpSections(const AppScope &app, std::function<ContentMoreSheet *()> sheet)
{
    AppDependencies &root = app.root;
    m_contentSections = std::make_unique<ContentSectionServices>(
        ContentSectionServices::Inputs{.rowMarks = m_contentRowMarks.get(),
            .gridColumns = app.gridColumns,
            .toggles = ListViewStore(root.preferences()),
            .openExternally = [](const QUrl &url) { return QDesktopServices::openUrl(url); },
            // The sheet is made after the sections, and both live as long as the app object.
            .showMore =
                [sheet = std::move(sheet), router = &app.router](ContentItem item,
                    std::optional<int> index, std::optional<QList<ContentItem>> siblings,
                    QPointF anchor) {
                    // Asked on every tap rather than once at set-up, so a sheet made later is
                    // found without setting the sections up again.
                    ContentMoreSheet *shown = sheet();
                    if (!shown)
                        return;
                    // The callback is a plain function and cannot await the sheet's task, so it
                    // hands the task to detach.
                    detach(shown->showContentMoreSheet(router->contextOf(-1), std::move(item),
                               {.anchor = anchor, .index = index, .siblings = std::move(siblings)}),
                        u"section.more"_s);
                },
            .tablet = root.isTablet()});
}

void ContentBranch::setUpRatings(const AppScope &app)
{
    m_favoriteRatings = std::make_unique<OrviaRatingFavorites>(app.root.ratingUseCases());
}

void ContentBranch::setUpListScreens(const AppScope &app, ContentListWiring wiring)
{
    // Made before the inputs, which keep its address.
    m_contentListSupport = std::make_unique<AppContentListSupport>(app.root);
    wiring.marks = m_contentRowMarks.get();
    wiring.rating = m_favoriteRatings.get();
    m_contentListScreens->setInputs(
        contentListScreensInputs(app.root, withScope(app, wiring), *m_contentListSupport));
}

void ContentBranch::setUpDetailScreens(const AppScope &app, DetailScreenWiring wiring,
    std::function<QString()> memberId, UserProfileOpener *profiles)
{
    // Keeps the getter rather than its answer, so the base address is read from the current
    // connection each time the probe asks.
    m_detailCoverProbe = std::make_unique<DetailCoverProbe>(
        [connection = app.root.connectionGetter()] { return connection().musicApiBase(); });
    m_detailSupport = std::make_unique<AppDetailSupport>(app.root, std::move(memberId), profiles);
    // Without an event bus the wiring's sync stays as the caller passed it. With one, dialogs,
    // toasts and clock must be non-null too, since they are dereferenced here.
    if (app.events) {
        m_playlistSync = std::make_unique<AppPlaylistSyncSupport>(
            app.root, *app.dialogs, *app.toasts, *app.events, *app.clock, &app.router);
        wiring.sync = &m_playlistSync->hostServices();
    }
    wiring.marks = m_contentRowMarks.get();
    wiring.sections = m_contentSections.get();
    wiring.coverProbe = m_detailCoverProbe.get();
    m_detailScreens->setInputs(
        detailScreensInputs(app.root, withScope(app, wiring), *m_detailSupport));
}

} // namespace orvia

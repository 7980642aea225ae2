/*
 * Opens the search page in a window over the fake sources, so that a test can click it and read
 * what it shows. ScreenRig is itself the set of parts the page asks for its bloc and its
 * providers, and its constructor builds the screens from services() once the members those point
 * to exist. open turns a query and a service into a route, loads the page and lets the fake work
 * and the window settle, or gives null if the page does not load; after a later change, drain does
 * the same settling.
 */
#pragma once

#include "core/cover_grid_store.h"
#include "global_search_rig.h"
#include "models/list_view_store.h"
#include "orvia_one/features/search/bloc/global_search_screens.h"
#include "orvia_one/features/search/bloc/global_search_service_tab_view.h"
#include "orvia_one/features/search/bloc/global_search_view.h"
#include "orvia_one/features/search/bloc/search_list_models.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "orvia_one/shared/search/global_search_registration.h"
#include "qml_screen_fixture.h"
#include "row_marks_rig.h"
#include "ui_kit/grid_columns.h"

namespace orvia::test::global_search_rig {

// A holder whose every change tells the page to look at the sources again.
class AvailabilityHolder : public Bloc<int>
{
public:
    AvailabilityHolder() : Bloc(0)
    {
        // The number carries no meaning; a test adds a different one each time, so that the state
        // does change.
        on<int>([](int next, Emitter emitter) { emitter(next); });
    }
};

// The search page as the router opens it, over the rig's fake sources, with the sections'
// services of the app and a registration of its own; what the tabs push is written down. Its
// pages get the rig's holders and a provider over each fake source, no radio channel search
// and no place in a router.
struct ScreenRig final : GlobalSearchPageParts
{
    ScreenRig()
        : columns(CoverGridStore(*rig.preferences))
        , sections({.rowMarks = &marks.marks,
              .gridColumns = &columns,
              .toggles = ListViewStore(*rig.preferences),
              .openExternally = {},
              .showMore = {},
              .tablet = false})
    {
        screens = std::make_unique<GlobalSearchScreens>(services());
    }

    GlobalSearchServices services()
    {
        return GlobalSearchServices{.parts = this,
            .registration = &registration,
            .availability = &rig,
            .availabilityHolders = {QPointer<BlocBase>(&availability)},
            .sources = {.tidal = &rig.source(SearchService::tidal),
                .qobuz = &rig.source(SearchService::qobuz),
                .music = &rig.source(SearchService::music)},
            .sections = &sections,
            .navigation = nullptr};
    }

    [[nodiscard]] std::unique_ptr<GlobalSearchBloc> makeBloc() override { return rig.makeBloc(); }
    [[nodiscard]] std::unique_ptr<VuruzIridoSearchBloc> makeRadioSearch() override
    {
        return nullptr;
    }
    [[nodiscard]] std::optional<ContentProvider> providerOf(SearchService s) override
    {
        return ContentProvider::of(kindOf(s), rig.source(s));
    }

    static ContentProviderKind kindOf(SearchService service)
    {
        // There is no default label, so a compiler that warns about unhandled enumerators points
        // at a new service. The return below is for a value no case names.
        switch (service) {
        case SearchService::orviaHome:
            return ContentProviderKind::OrviaHome;
        case SearchService::music:
            return ContentProviderKind::Music;
        case SearchService::tidal:
            return ContentProviderKind::Tidal;
        case SearchService::qobuz:
            return ContentProviderKind::Qobuz;
        case SearchService::bugs:
            return ContentProviderKind::Bugs;
        case SearchService::kugou:
            return ContentProviderKind::Kugou;
        case SearchService::appleMusic:
            return ContentProviderKind::AppleMusic;
        case SearchService::ziruzIruz:
            return ContentProviderKind::ZiruzIruzMy;
        case SearchService::vuruzIrido:
            return ContentProviderKind::VuruzIrido;
        }
        return ContentProviderKind::Music;
    }

    // The page for the route's `query` and `service` (an empty text: none).
    GlobalSearchView *open(const QString &query = {}, const QString &service = {})
    {
        // An empty text becomes an invalid QVariant, so the route carries no value rather than an
        // empty search.
        const QVariantMap route{{u"query"_s, query.isEmpty() ? QVariant() : QVariant(query)},
            {u"service"_s, service.isEmpty() ? QVariant() : QVariant(service)}};
        if (!screen.loadScreenPage(
                screens->screenPages(), u"GlobalSearchScreen"_s, route, {1100, 760}))
            return nullptr;
        // The sources answer first, then the window lays out what those answers changed. The other
        // way round could leave the page a step behind.
        rig.drain();
        QmlScreenFixture::settle();
        return view();
    }
    GlobalSearchView *view() const
    {
        return screen.root ? screen.root->property("view").value<GlobalSearchView *>() : nullptr;
    }
    QList<QQuickItem *> visible(const QString &name) const
    {
        QList<QQuickItem *> found;
        // Answering false keeps the walk going past a match, so all of them are found. isVisible
        // also takes the parents into account, so an item on a hidden page is left out.
        QmlScreenFixture::findIn(screen.window.contentItem(), [&](QQuickItem *item) {
            if (item->objectName() == name && item->isVisible())
                found.append(item);
            return false;
        });
        return found;
    }
    void drain()
    {
        rig.drain();
        QmlScreenFixture::settle();
    }

    // Comes first because columns, sections and screen are built from it, which also makes it the
    // last to be destroyed.
    Rig rig;
    AvailabilityHolder availability;
    RowMarksRig marks;
    GridColumns columns;
    ContentSectionServices sections;
    GlobalSearchRegistration registration;
    std::unique_ptr<GlobalSearchScreens> screens;
    // Declared last, so it is destroyed first and the page goes before the screens, registration
    // and sources it was opened with.
    QmlScreenFixture screen{u"global_search_"_s, rig.clock};
};

} // namespace orvia::test::global_search_rig

#pragma once

#include "co_test.h"
#include "core/busy_controller.h"
#include "core/cover_grid_store.h"
#include "core/event_controller.h"
#include "fake_library_support.h"
#include "library_rig.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/library/bloc/library_screens.h"
#include "orvia_one/router/overlay_navigation.h"
#include "orvia_one/router/page_stack_navigator.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/shell_branches.h"
#include "qml_screen_fixture.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/grid_columns.h"
#include "ui_kit/toast_bloc.h"

#include <QQuickItem>
#include <QTest>

#include <memory>

namespace orvia::test::library_screens {

using namespace Qt::Literals::StringLiterals;
using library_rig::FolderRig;

inline QCoro::Task<QList<QVariantMap>> homeAppTypes()
{
    co_return QList<QVariantMap>{{{u"id"_s, u"UNITED"_s}, {u"name"_s, u"Orvia"_s}},
        {{u"id"_s, u"MUSIC"_s}, {u"name"_s, u"Music"_s}},
        {{u"id"_s, u"TIDAL"_s}, {u"name"_s, u"TIDAL"_s}}};
}

// The library screens as the app object makes them, over the fake cloud, on the app's router
// at "/library", signed in as the cloud's member. The pages the router pushes are drawn by a
// test's own window from their component and arguments.
struct ScreensRig
{
    ScreensRig()
        : router(createAppRouter(u"/library"_s, {}, s.clock))
        , columns(CoverGridStore(*s.net.preferences))
        , toasts(s.clock)
        , busy(s.clock)
        , screens(LibraryScreensInputs{.folders = &s.folders,
                      .events = &events,
                      .busy = &busy,
                      .toasts = &toasts,
                      .dialogs = &dialogs,
                      .account = &app,
                      .gridColumns = &columns,
                      .pages = &app,
                      .homeAppTypes = [] { return homeAppTypes(); },
                      .preferences = &*s.net.preferences,
                      .genreFilters = &genreCache},
              router.get())
    {
        changes = events.subscribe<LibraryFoldersChangedEvent>(
            [this](const LibraryFoldersChangedEvent &) { ++folderChanges; });
        s.clock.settle();
    }

    ~ScreensRig() { s.clock.settle(); }

    [[nodiscard]] PageStackNavigator *branch() const
    {
        return router->branchNavigator(ShellBranchIndex::Library);
    }
    [[nodiscard]] const RoutePage *top() const { return branch() ? branch()->top() : nullptr; }
    [[nodiscard]] NavigationContext context() const { return router->contextOf(top()->key); }
    bool showsPlainPage()
    {
        return s.waitFor([this] {
            return top() && top()->screen.screen == QString::fromLatin1(LibraryScreens::PageName);
        });
    }
    // The plain page on top, drawn in `screen`.
    QQuickItem *draw(QmlScreenFixture &screen, QSize size = {1400, 900})
    {
        const RoutePage *page = top();
        return page ? screen.load(page->component.toString(), page->screen.arguments, size)
                    : nullptr;
    }
    // The page of the route screen `name` for the page on top, drawn in `screen`.
    QQuickItem *drawRoute(QmlScreenFixture &screen, const QString &name, QSize size = {1400, 900})
    {
        return screen.loadScreenPage(
            screens.screenPages(), name, {{u"pageKey"_s, top()->key}}, size);
    }
    static void click(QmlScreenFixture &screen, QQuickItem *item)
    {
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
        QmlScreenFixture::settle();
    }
    // Every drawn item named `name`, in tree order.
    static QList<QQuickItem *> all(QmlScreenFixture &screen, const QString &name)
    {
        QList<QQuickItem *> found;
        screen.findWhere([&](QQuickItem *item) {
            if (item->objectName() == name)
                found.append(item);
            return false;
        });
        return found;
    }
    [[nodiscard]] QString toast() const { return toasts.state().message; }

    // First: the clock, the cloud and the use cases.
    FolderRig s;
    std::unique_ptr<PlayerAwareGoRouter> router;
    GridColumns columns;
    EventController events;
    ToastBloc toasts;
    BusyController busy;
    DialogService dialogs;
    GenreFilterCache genreCache;
    // Signed in as the cloud's member.
    FakeLibrarySupport app{
        OrviaUser{.accessToken = s.net.token(), .orviaId = QString::number(s.net.member->id)}};
    int folderChanges = 0;
    EventSubscription changes;
    LibraryScreens screens;
};

} // namespace orvia::test::library_screens

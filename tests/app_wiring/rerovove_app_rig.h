/*
 * Drives the running app to the premium web page and runs scripts in the page shown, for tests
 * that share these steps. The navigation helper goes through the side navigation and the services
 * list as a user would, and stops with false at the first step that fails. The script helper finds
 * the screen anew on each call and holds no state, so a test can poll it while the page is still
 * loading.
 */
#pragma once

#include "core/shell_layout_store.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/features/rerovove/bloc/rerovove_screen.h"
#include "orvia_one/shared/web_view/webview_controller.h"
#include "shown_app.h"
#include "window_clicks.h"

#include <QCoroTask>

namespace orvia::test::rerovove_app {

// The classical-music screen the window shows now; null when none.
inline RerovoveScreen *shownScreen(ShownApp &shown)
{
    using namespace Qt::Literals::StringLiterals;
    const QList<QQuickItem *> pages = shown.visibleNamed(u"rerovoveScreen"_s);
    // Two matches, as when one page covers another, count as none, so a caller never acts on an
    // arbitrary one of them.
    return pages.size() == 1 ? pages.first()->property("page").value<RerovoveScreen *>() : nullptr;
}

// Opens the premium screen from the services hub's entry (the side navigation in its minimized
// form, which shows the hub's tab); true once the router shows the screen.
inline bool openPremiumFromTheHub(ShownApp &shown)
{
    using namespace Qt::Literals::StringLiterals;
    if (!QCoro::waitFor(ShellLayoutStore(shown.root().preferences()).setMinimizeApp(true)))
        return false;
    // Published after the preference is stored, so a listener that reads the store on this event
    // finds the new value.
    shown.rig.serviceLocator.get<EventController>().publish(AppMinimizedChangedEvent{});
    shown.announceMenu();
    if (!shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return shown.sideNavEntry(u"tab_service"_s) != nullptr;
        }))
        return false;
    shown.click(shown.sideNavEntry(u"tab_service"_s));
    const auto premiumEntry = [&]() -> QQuickItem * {
        const QList<QQuickItem *> lists = shown.visibleNamed(u"servicesList"_s);
        if (lists.size() != 1)
            return nullptr;
        QQuickItem *list = lists.first();
        for (int row = 0; row < list->property("count").toInt(); ++row) {
            QQuickItem *item = nullptr;
            QMetaObject::invokeMethod(
                list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, item), Q_ARG(int, row));
            // itemAtIndex gives null for a row whose delegate the list has not created, so such a
            // row is passed over.
            if (item && item->property("name").toString() == u"rerovovePremium"_s)
                return item;
        }
        return nullptr;
    };
    if (!shown.rig.settleUntil([&] {
            QmlScreenFixture::settle();
            return premiumEntry() != nullptr;
        }))
        return false;
    // Takes the finder, not the item found above, since the list may recreate its delegates in
    // between.
    return clickFoundWhenStill(shown.screen->window, premiumEntry, [&](const auto &condition) {
        return shown.rig.settleUntil(condition);
    }) && shown.rig.settleUntil([&] {
        QmlScreenFixture::settle();
        return shown.router().currentPage().screen.screen == u"RerovoveScreen"_s;
    });
}

// What `script` gives in the shown screen's page; invalid without a page.
inline QVariant runInPage(ShownApp &shown, const QString &script)
{
    RerovoveScreen *screen = shownScreen(shown);
    // A screen without a host, or with another kind of controller, ends as an invalid QVariant,
    // whose toString() is empty.
    auto *controller = screen && screen->host()
        ? qobject_cast<WebviewController *>(screen->host()->controller())
        : nullptr;
    return controller ? QCoro::waitFor(controller->executeScript(script)) : QVariant();
}

} // namespace orvia::test::rerovove_app

#pragma once

#include "app_wiring/window_clicks.h"
#include "core/cover_grid_store.h"
#include "core/device_connection.h"
#include "core/event_controller.h"
#include "fake_clock.h"
#include "fake_settings_support.h"
#include "orvia_one/app_state/connection/device_session_controller.h"
#include "orvia_one/app_state/developer/developer_mode_controller.h"
#include "orvia_one/features/settings/bloc/settings_screens.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "orvia_one/router/route_table.h"
#include "orvia_one/shared/settings/pc_settings_nav.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "services/network_log/network_log.h"
#include "temp_preferences.h"
#include "ui_kit/dialog_service.h"
#include "ui_kit/orvia_dialog_request.h"
#include "ui_kit/toast_bloc.h"

#include <QQuickItem>
#include <QTest>

#include <functional>
#include <memory>

namespace orvia {

// What QCOMPARE prints for the settings' values (found by argument-dependent lookup).
inline char *toString(PcSettingsSection section)
{
    return qstrdup(qPrintable(pcSettingsSectionInfo(section).name));
}

} // namespace orvia

namespace orvia::test::settings_rig {

using namespace Qt::Literals::StringLiterals;

// The settings screens over the app's route table on the fake clock, with temporary
// preferences, the app's dialogs and toasts, and a recorder of what the file manager would
// show. `extraPages` stand in for the panes of other features.
struct SettingsRig
{
    explicit SettingsRig(QHash<QString, UrlRouter::ScreenPage> extraPages = {})
        : m_extraPages(std::move(extraPages))
    {
        screens = std::make_unique<SettingsScreens>(SettingsScreens::Inputs{.router = &router,
            .nav = &nav,
            .session = &session,
            .events = &events,
            .clock = &clock,
            .preferences = &preferences.prefs(),
            .context = &context,
            .desktop = &desktop,
            .auth = nullptr,
            .mediaController = nullptr,
            .developerMode = &developerMode,
            .networkLog = &networkLog,
            .appVersion = u"1.2.3"_s,
            .toasts = &toasts,
            .dialogs = &dialogs});
        QHash<QString, UrlRouter::ScreenPage> pages = screens->screenPages();
        pages.insert(m_extraPages);
        router.setScreenPages(pages);
    }

    // The page the router makes for `screen`, in the window, under the app's dialogs.
    QQuickItem *open(const QString &screen, QSize size = {1200, 760})
    {
        const UrlRouter::ScreenPage page = router_pages().value(screen);
        QVariantMap properties = page.properties;
        properties.insert({{u"pageKey"_s, 7}, {u"screen"_s, screen}});
        return openFile(QUrl(page.file), properties, size);
    }
    QQuickItem *openFile(const QUrl &file, const QVariantMap &properties, QSize size = {1200, 760})
    {
        QQuickItem *scene
            = fixture.loadText(SceneQml.toByteArray(), QUrl(u"qrc:/settings_test/Scene.qml"_s),
                {{u"dialogService"_s, QVariant::fromValue<QObject *>(&dialogs)},
                    {u"paneFile"_s, file}, {u"paneProperties"_s, properties}},
                size);
        settle();
        return scene ? scene->property("page").value<QQuickItem *>() : nullptr;
    }
    static constexpr QByteArrayView SceneQml = R"(
import QtQuick
import Ui.Kit
Item {
    id: scene
    required property DialogService dialogService
    required property url paneFile
    required property var paneProperties
    readonly property Item page: loader.item
    Loader {
        id: loader
        anchors.fill: parent
        Component.onCompleted: loader.setSource(scene.paneFile, scene.paneProperties)
    }
    DialogHost {
        anchors.fill: parent
        service: scene.dialogService
    }
}
)";
    [[nodiscard]] QHash<QString, UrlRouter::ScreenPage> router_pages() const
    {
        QHash<QString, UrlRouter::ScreenPage> pages = screens->screenPages();
        pages.insert(m_extraPages);
        return pages;
    }

    QList<QQuickItem *> all(const QString &name) const
    {
        QList<QQuickItem *> found;
        fixture.findWhere([&](QQuickItem *item) {
            if (item->objectName() == name && item->isVisible())
                found.append(item);
            return false;
        });
        return found;
    }
    QQuickItem *shown(const QString &name) const { return all(name).value(0); }
    // Items named `name` anywhere in the window (dialogs and popups included).
    QQuickItem *inWindow(const QString &name) const
    {
        return QmlScreenFixture::findIn(fixture.window.contentItem(),
            [&](QQuickItem *item) { return item->objectName() == name && item->isVisible(); });
    }
    // Clicks the item named `name` in the window once it is shown and stands still; false
    // when none came within the real-time budget.
    [[nodiscard]] bool clickWhenShown(const QString &name)
    {
        const bool clicked = clickFoundWhenStill(
            fixture.window, [&] { return inWindow(name); },
            [this](const std::function<bool()> &done) {
                return waitForFake([&] {
                    clock.settle();
                    return done();
                });
            });
        settle();
        return clicked;
    }
    // The text of the item named `name` once it is shown (empty when none came).
    [[nodiscard]] QString textWhenShown(const QString &name)
    {
        QQuickItem *item = nullptr;
        static_cast<void>(waitForFake([&] {
            QmlScreenFixture::settle();
            return (item = inWindow(name)) != nullptr;
        }));
        return item ? item->property("text").toString() : QString();
    }
    void click(QQuickItem *item)
    {
        QVERIFY(item);
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(&fixture.window, Qt::LeftButton, {}, centre.toPoint());
        settle();
    }
    void settle()
    {
        clock.settle();
        QmlScreenFixture::settle();
    }
    [[nodiscard]] QString toast() const { return toasts.state().message; }
    // A screenshot once the colour changes of the last tap have played out.
    void grab(const QString &name,
        const AppLocale &language = AppLocale(QStringLiteral("en"), QStringLiteral("US")))
    {
        QTest::qWait(300);
        fixture.grab(name, language);
    }

    FakeClock clock;
    TempPreferences preferences;
    EventController events;
    DialogService dialogs;
    ToastBloc toasts{clock};
    PcSettingsNav nav;
    DeviceSessionController session;
    PlayerAwareGoRouter router{u"/setting"_s, {}, createAppRouteTable(), clock};
    DeviceConnection connection;
    NetworkLog networkLog;
    DeveloperModeController developerMode{
        preferences.prefs(), networkLog, DeveloperPassword::make("pepper", u"open sesame"_s)};
    QString language;
    FakeSettingsContext context{connection, language};
    FakeSettingsDesktop desktop;
    QStringList &revealed = desktop.revealed;
    std::unique_ptr<SettingsScreens> screens;
    QmlScreenFixture fixture{u"settings_"_s, clock};

private:
    QHash<QString, UrlRouter::ScreenPage> m_extraPages;
};

} // namespace orvia::test::settings_rig

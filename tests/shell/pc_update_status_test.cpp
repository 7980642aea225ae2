/*
 * Checks the version foot of the side navigation, first as a controller over the app's update
 * status and then as drawn in the real shell. The status takes the version named by the cloud and
 * the offered update, and the foot turns both into a mode, labels and a latest flag. A tap on the
 * foot goes back to the status and toggles its install dialog. The foot also has to work with no
 * status at all, or with one destroyed before it. The screen test needs its pages set on the
 * router before the scene is loaded.
 */
#include "core/event_controller.h"
#include "core/search_history_store.h"
#include "fake_clock.h"
#include "orvia_one/app_state/update/app_update_status_controller.h"
#include "orvia_one/app_state/update/pc_app_update_installer.h"
#include "orvia_one/features/shell/bloc/main_shell_controller.h"
#include "orvia_one/features/shell/bloc/pc_header_controller.h"
#include "orvia_one/features/shell/bloc/pc_update_status_controller.h"
#include "orvia_one/router/player_aware_go_router.h"
#include "qml_screen_fixture.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QQmlComponent>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace update_status_detail {

// The app's update, with a newer version offered or not.
struct UpdateRig
{
    FakeClock clock;
    TempPreferences prefs;
    // The status is built on the installer by reference, so the installer is declared first and
    // destroyed last. Its openUrl reports success without opening anything.
    std::unique_ptr<PcAppUpdateInstaller> installer = std::make_unique<PcAppUpdateInstaller>(
        PcAppUpdateInstaller::Inputs{.downloadPage = QUrl(u"https://127.0.0.1:1/download"_s),
            .openUrl = [](const QUrl &) { return true; }});
    // Held by pointer so that a test can destroy the status while a foot still refers to it.
    std::unique_ptr<AppUpdateStatusController> status
        = std::make_unique<AppUpdateStatusController>(*installer);

    // 2.2.0 offered to an app of 2.1.4, which opens the install dialog.
    void offer() { status->offerDesktopUpdate(u"2.1.4"_s, u"Faster search"_s, u"2.2.0"_s); }
};

// Turns the mode into its enumerator's name, so the data rows can spell it as text and a failed
// compare prints a readable word.
QString modeName(PcUpdateStatusController::Mode mode)
{
    return QString::fromLatin1(
        QMetaEnum::fromType<PcUpdateStatusController::Mode>().valueToKey(int(mode)));
}

} // namespace update_status_detail

using namespace update_status_detail;

class PcUpdateStatusTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void footFollowsTheUpdate_data()
    {
        QTest::addColumn<QString>("displayVersion");
        QTest::addColumn<QString>("cloudVersion");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("installLabel");
        QTest::addColumn<bool>("latest");

        // The missing display version outweighs the offer: the mode is Hidden although an update
        // is there. The install label still names the offered 2.2.0.
        QTest::addRow("no display version hides the foot")
            << QString() << u"2.1.4"_s << true << u"Hidden"_s << u"v2.2.0"_s << false;
        // Without an offer the install label falls back to the app's own version. With no cloud
        // version to compare against, the foot does not claim to be the latest.
        QTest::addRow("no version named by the cloud")
            << u"2.1.4"_s << QString() << false << u"Version"_s << u"v2.1.4"_s << false;
        QTest::addRow("older than the cloud's")
            << u"2.1.3"_s << u"2.1.4"_s << false << u"Version"_s << u"v2.1.3"_s << false;
        QTest::addRow("the newest")
            << u"2.1.4"_s << u"2.1.4"_s << false << u"Version"_s << u"v2.1.4"_s << true;
        // Latest means not older than the cloud's version, so 2.2.0 against 2.1.4 counts as well
        // as an equal one.
        QTest::addRow("newer than the cloud's")
            << u"2.2.0"_s << u"2.1.4"_s << false << u"Version"_s << u"v2.2.0"_s << true;
        QTest::addRow("an update is offered")
            << u"2.1.4"_s << u"2.2.0"_s << true << u"InstallButton"_s << u"v2.2.0"_s << false;
    }

    void footFollowsTheUpdate()
    {
        QFETCH(QString, displayVersion);
        QFETCH(QString, cloudVersion);
        QFETCH(bool, offered);
        QFETCH(QString, mode);
        QFETCH(QString, installLabel);
        QFETCH(bool, latest);
        UpdateRig rig;
        PcUpdateStatusController foot(rig.status.get(), displayVersion);
        QSignalSpy changes(&foot, &PcUpdateStatusController::changed);
        // An empty version equals what the status starts with, so it must send no change; a named
        // one sends exactly one. The count is taken before the offer, which may add signals of its
        // own.
        rig.status->setRcVersion(cloudVersion);
        // Every change of the update reaches the foot.
        QCOMPARE(changes.count(), cloudVersion.isEmpty() ? 0 : 1);
        if (offered)
            rig.offer();
        QCOMPARE(modeName(foot.mode()), mode);
        QCOMPARE(foot.versionLabel(), u"v"_s + displayVersion);
        QCOMPARE(foot.installVersionLabel(), installLabel);
        QCOMPARE(foot.isLatest(), latest);
    }

    void withoutUpdateChecksTheVersionAlone()
    {
        // A null status is a valid input. The foot then shows the version it was given, and the
        // tap has to return without doing anything.
        PcUpdateStatusController foot(nullptr, u"2.1.4"_s);
        QCOMPARE(foot.mode(), PcUpdateStatusController::Mode::Version);
        QCOMPARE(foot.versionLabel(), u"v2.1.4"_s);
        QVERIFY(!foot.isLatest());
        foot.blocToTapInstall();
        QCOMPARE(PcUpdateStatusController(nullptr, QString()).mode(),
            PcUpdateStatusController::Mode::Hidden);
    }

    // The install button toggles the install dialog; the offer opened it already.
    void installButtonTogglesTheDialog()
    {
        UpdateRig rig;
        PcUpdateStatusController foot(rig.status.get(), u"2.1.4"_s);
        rig.offer();
        QVERIFY(rig.status->isInstallDialogOpen());
        // The offer has already opened the dialog, so the first tap closes it. Closing does not
        // withdraw the offer: the mode stays InstallButton and a second tap opens the dialog
        // again.
        foot.blocToTapInstall();
        QVERIFY(!rig.status->isInstallDialogOpen());
        QCOMPARE(foot.mode(), PcUpdateStatusController::Mode::InstallButton);
        foot.blocToTapInstall();
        QVERIFY(rig.status->isInstallDialogOpen());
    }

    // A status that goes first leaves the foot with the version alone.
    void survivesTheStatusGoingFirst()
    {
        UpdateRig rig;
        PcUpdateStatusController foot(rig.status.get(), u"2.1.4"_s);
        rig.offer();
        // The foot was built on this status and showed its offer. After the reset it must fall
        // back to Version, and the tap below must not reach the destroyed object.
        rig.status.reset();
        QCOMPARE(foot.mode(), PcUpdateStatusController::Mode::Version);
        foot.blocToTapInstall();
    }

    // The side navigation's foot in each state, wide and compact.
    void sideNavFootOnScreen_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("cloudVersion");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("text");

        QTest::addRow("the newest version") << false << u"2.1.4"_s << 1400 << u"updateVersionText"_s
                                            << u"v2.1.4 app_market_new_version"_s;
        QTest::addRow("an older version")
            << false << u"2.2.0"_s << 1400 << u"updateVersionText"_s << u"v2.1.4"_s;
        QTest::addRow("an update is offered")
            << true << u"2.2.0"_s << 1400 << u"updateInstallText"_s << u"v2.2.0  version_title"_s;
        // An empty name in the shown column means that neither text may be visible, even with an
        // update offered.
        QTest::addRow("compact without a foot")
            << true << u"2.2.0"_s << 800 << QString() << QString();
    }

    void sideNavFootOnScreen()
    {
        QFETCH(bool, offered);
        QFETCH(QString, cloudVersion);
        QFETCH(int, width);
        QFETCH(QString, shown);
        QFETCH(QString, text);
        UpdateRig rig;
        rig.status->setRcVersion(cloudVersion);
        if (offered)
            rig.offer();
        // The foot is made after the version and the offer are set, so here it must pick up the
        // state it finds. The controller test above makes the foot first and relies on the change
        // signals.
        PcUpdateStatusController foot(rig.status.get(), u"2.1.4"_s);

        EventController events;
        auto router = createAppRouter(u"/home"_s, {}, rig.clock);
        // The header has neither a history nor a search here; it is needed to build the shell.
        PcHeaderController header(nullptr, {}, rig.clock);
        MainShellController shell(*router, &*rig.prefs, nullptr, &events, &header, rig.clock);
        // The shell page receives both controllers as properties. This comes before the scene is
        // loaded, so the router already knows the page when ShellView asks for it.
        router->setScreenPages({{QString::fromLatin1(UrlRouter::ShellScreenName),
            {u"qrc:/Orvia/Features/Shell/MainShell.qml"_s,
                {{u"shell"_s, QVariant::fromValue<QObject *>(&shell)},
                    {u"updateStatus"_s, QVariant::fromValue<QObject *>(&foot)}}}}});
        rig.clock.settle();

        QmlScreenFixture screen(u"shell_update_"_s);
        QVERIFY(screen.loadText(R"(
import QtQuick
import Orvia.App.Router
ShellView {
}
)"_ba,
            QUrl(u"qrc:/test/UpdateFootScene.qml"_s),
            {{u"router"_s, QVariant::fromValue<QObject *>(router.get())}}, QSize(width, 900)));
        // Two kinds of waiting: work queued on the fake clock first, then the fixture's own
        // settling of the scene.
        rig.clock.settle();
        QmlScreenFixture::settle();

        const QStringList parts{u"updateVersionText"_s, u"updateInstallText"_s};
        for (const QString &part : parts) {
            QQuickItem *item = screen.find(part);
            // Both texts are checked in each state, so the one that is not expected must be hidden
            // or not created at all.
            QCOMPARE(item && item->isVisible(), part == shown);
            if (part == shown)
                QCOMPARE(item->property("text").toString(), text);
        }
        if (!shown.isEmpty()) {
            // The foot sits at the bottom of the side navigation, above the mini player.
            QQuickItem *nav = screen.find(u"sideNav"_s);
            QQuickItem *status = screen.find(u"updateStatus"_s);
            QVERIFY(nav && status);
            const QRectF box
                = status->mapRectToItem(nav, QRectF(0, 0, status->width(), status->height()));
            // The foot ends 16 pixels above the bottom of the navigation and is 40 pixels narrower
            // than it.
            QCOMPARE(box.bottom(), nav->height() - 16);
            QCOMPARE(box.width(), nav->width() - 40);
        }
        // The picture is named after the data row with underscores for spaces, so each state keeps
        // a file of its own.
        screen.grab(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
        if (offered && !shown.isEmpty()) {
            // A click on the button closes the dialog the offer opened.
            QQuickItem *button = screen.find(u"updateInstallButton"_s);
            QVERIFY(rig.status->isInstallDialogOpen());
            // Halving the size gives the button's centre in its own coordinates; mapToScene turns
            // that into the window position the click needs.
            const QPointF centre
                = button->mapToScene(QPointF(button->width(), button->height()) / 2);
            QTest::mouseClick(&screen.window, Qt::LeftButton, {}, centre.toPoint());
            QVERIFY(!rig.status->isInstallDialogOpen());
        }
    }
};

} // namespace orvia::test

using orvia::test::PcUpdateStatusTest;
ORVIA_TEST(PcUpdateStatusTest)
#include "pc_update_status_test.moc"

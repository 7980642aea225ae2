/*
 * Loads SmbDiscoveryScreen and a DialogHost in a small QML host and walks one long session through
 * them: a search, a refused login, a corrected one, a second entry, a delete, a refresh and an
 * empty end. Hosts are pushed by hand into the current search, while the logins are tried on a
 * running Samba server. The steps share the saved logins, the dialogs and the router's growing
 * list of pushes, so each starts from what the one before left and cannot be moved alone.
 */
#include "child_items.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/folder/bloc/add_network_folder_dialog.h"
#include "orvia_one/features/folder/bloc/smb_discovery_bloc.h"
#include "orvia_one/features/folder/bloc/smb_host_model.h"
#include "qml_screen_fixture.h"
#include "real_time_wait.h"
#include "smb_browser_rig.h"
#include "test_registry.h"
#include "ui_kit/orvia_dialog_request.h"

#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// Statically linked QML plugins must be named here; otherwise the linker may drop them and the
// imports in the QML text below would not resolve.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_FolderPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace smb_discovery_screen_detail {

using namespace smb_browser_rig;
using namespace streamer_test_support;

// Collects matches depth first, parents before children, and gives an empty list for a null root.
// Cutting the walk at an invisible item loses nothing, because Qt reports the children of an
// invisible item as invisible too.
QList<QQuickItem *> visibleNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    // A std::function, because the lambda has to call itself by name.
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        if (!item->isVisible())
            return;
        if (item->objectName() == name)
            found.append(item);
        for (QQuickItem *child : childItemsOf(item))
            walk(child);
    };
    if (root)
        walk(root);
    return found;
}

// The dialog form of the login dialog that is open.
NetworkFolderForm *openForm(DialogService &dialogs)
{
    OrviaDialogRequest *dialog = dialogs.topDialog();
    // A dialog without a form property also gives null here, so waiting on this function tells the
    // login dialog from the choice dialog of the icon tap.
    return dialog ? dialog->contentProperties().value(u"form"_s).value<NetworkFolderForm *>()
                  : nullptr;
}

} // namespace smb_discovery_screen_detail

using namespace smb_discovery_screen_detail;

// The SMB host list on screen: rows as the search finds them, saved logins, the login dialog
// and the login edit dialog, against a real smbd.
class SmbDiscoveryScreenTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SambaServer> m_server;

private Q_SLOTS:
    // One server serves the whole class. It is started before the tests and released in
    // cleanupTestCase, not left to the destructor of the test object.
    void initTestCase() { m_server = std::make_unique<SambaServer>(); }
    void cleanupTestCase() { m_server.reset(); }

    void hostsLogInWithSavedOrAskedLogins()
    {
        ORVIA_REQUIRE_SAMBA(*m_server);
        SmbScreenRig s;
        const SmbDiscoveredDevice nas{u"orviaHifi-Study NAS"_s, m_server->host()};
        // This host is never opened. It is there to show that what happens to the NAS leaves
        // another host's saved login alone.
        const SmbDiscoveredDevice pc{u"Office PC"_s, u"127.0.0.1:1"_s};
        QmlScreenFixture screen(u"smb_discovery_"_s, s.base.folder.seekClock);
        AppTranslator *english
            = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
        // The translator is installed on the application, which outlives this test. The guard
        // removes it on every return, including the early one of a failing check.
        const auto removeEnglish
            = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });
        QQuickItem *host = screen.loadText(
            "import QtQuick\nimport Ui.Kit\nimport Orvia.Features.Folder\n"
            "Item { id: host; required property DialogService dialogs\n"
            "required property FolderScreens folderScreens\n"
            "SmbDiscoveryScreen { objectName: 'page'; anchors.fill: parent;"
            " folderScreens: host.folderScreens; shareLocation: '/music/folder/network/smb' }\n"
            "DialogHost { anchors.fill: parent; service: host.dialogs } }\n",
            QUrl(u"qrc:/smb_discovery_host.qml"_s),
            {{u"dialogs"_s, QVariant::fromValue<QObject *>(&s.dialogs)},
                {u"folderScreens"_s, QVariant::fromValue<QObject *>(&s.screens)}},
            {700, 600});
        QVERIFY2(host, qPrintable(screen.errors));
        QQuickItem *page = screen.find(u"page"_s);
        auto *view = page->property("view").value<SmbDiscoveryView *>();
        QVERIFY(view);
        QmlScreenFixture::settle();
        // Searching, nothing found yet: the loading indicator, with words that say so.
        QCOMPARE(visibleNamed(page, u"smbDiscoveryLoading"_s).size(), 1);
        const QList<QQuickItem *> searching = visibleNamed(page, u"smbDiscoverySearchingText"_s);
        QCOMPARE(searching.size(), 1);
        QCOMPARE(searching.first()->property("text").toString(), qtTrId("smb_search_scanning"));
        // Without a loaded translation qtTrId returns the id itself, so the comparison above would
        // pass on an untranslated screen. This line rules that out.
        QVERIFY(searching.first()->property("text").toString() != u"smb_search_scanning"_s);
        QVERIFY(!screen.grab(u"searching"_s).isNull());

        // The PC's login was saved before.
        QVERIFY(run(s.smb.saveLogin(pc, u"pw"_s, u"me"_s)).value);
        QVERIFY(s.search());
        s.search()->add(nas);
        s.search()->add(pc);
        // The saved mark of a found host may come later than its row, so the wait is for the mark
        // and lets the screen settle on each try.
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return view->saved().contains(pc.ip);
        }));
        QCOMPARE(visibleNamed(page, u"smbHostRow"_s).size(), 2);
        // The name was found as "orviaHifi-Study NAS"; the row shows it without the "orviaHifi-"
        // prefix.
        QCOMPARE(visibleNamed(page, u"smbHostName"_s).first()->property("text").toString(),
            u"Study NAS"_s);
        QCOMPARE(visibleNamed(page, u"smbHostIconSaved"_s).size(), 1);
        // The hosts found so far show while the search goes on, and a line under them says so.
        QCOMPARE(visibleNamed(page, u"smbDiscoveryStillSearching"_s).size(), 1);
        QCOMPARE(visibleNamed(page, u"smbDiscoveryLoading"_s).size(), 0);
        QVERIFY(!screen.grab(u"hosts"_s).isNull());

        // No saved login: the dialog asks with empty fields; a wrong password is saved, the
        // icon turns white, and the refusal shows.
        auto tapping = view->runRowTap(0);
        // The tap's task cannot finish while its dialog is open. It is therefore kept aside, the
        // dialog is answered first, and only then is the task run to its end.
        QVERIFY(waitForFake([&] { return openForm(s.dialogs) != nullptr; }));
        QCOMPARE(openForm(s.dialogs)->id, QString());
        QCOMPARE(openForm(s.dialogs)->password, QString());
        // The blanks around the user name are deliberate: the change dialog further down must show
        // the name without them.
        openForm(s.dialogs)->id = u" "_s + SambaServer::userName() + u" "_s;
        openForm(s.dialogs)->password = u"wrong"_s;
        // Assigning to the form's plain members notifies nothing, so the signal is sent by hand to
        // let the fields on screen pick up the values.
        Q_EMIT openForm(s.dialogs)->changed();
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"smbPasswordField"_s));
        QVERIFY(!screen.grab(u"login_dialog"_s).isNull());
        s.dialogs.topDialog()->confirm();
        QVERIFY(run(std::move(tapping)).value);
        QCOMPARE(s.toasts.message(), qtTrId("login_fail"));
        QVERIFY(view->saved().contains(nas.ip));
        QVERIFY(s.router.pushes.isEmpty());

        // Change: the dialog comes filled with the saved login; the right password opens the
        // host's shares.
        auto changing = view->runIconTap(0);
        QVERIFY(waitForFake([&] { return s.dialogs.topDialog() != nullptr; }));
        // Index 0, change, is selected from the start, so confirming is enough. Delete is index 1
        // and has to be selected first, as done further down.
        QCOMPARE(s.dialogs.topDialog()->selectedIndex(), 0);
        s.dialogs.topDialog()->confirm();
        // Waiting for any dialog would not do here, since the choice dialog may still be the top
        // one; only the login dialog has a form.
        QVERIFY(waitForFake([&] { return openForm(s.dialogs) != nullptr; }));
        QCOMPARE(openForm(s.dialogs)->id, SambaServer::userName());
        QCOMPARE(openForm(s.dialogs)->password, u"wrong"_s);
        // Only the password is replaced. The user name goes through as it was filled in from the
        // saved login.
        openForm(s.dialogs)->password = SambaServer::password();
        s.dialogs.topDialog()->confirm();
        QVERIFY(run(std::move(changing)).value);
        QCOMPARE(s.router.pushes.size(), 1);
        QCOMPARE(s.router.pushes.first().first, u"/music/folder/network/smb"_s);
        const auto entry = s.router.pushes.first().second.value<NetworkFolderEntry>();
        QCOMPARE(entry.ip, nas.ip);
        // An empty path means that the entry stands for the host itself and not for one of its
        // shares.
        QCOMPARE(entry.path, QString());

        // Saved now: a row tap opens the shares without a dialog.
        auto entering = view->runRowTap(0);
        // Nothing answers a dialog here, so the task can only finish if the saved login was
        // enough. The push count is 2 because the push from the change step is still in the list.
        QVERIFY(run(std::move(entering)).value);
        QCOMPARE(s.dialogs.openCount(), 0);
        QCOMPARE(s.router.pushes.size(), 2);

        // Delete greys the icon.
        auto deleting = view->runIconTap(0);
        QVERIFY(waitForFake([&] { return s.dialogs.topDialog() != nullptr; }));
        s.dialogs.topDialog()->select(1);
        s.dialogs.topDialog()->confirm();
        QVERIFY(run(std::move(deleting)).value);
        QVERIFY(!view->saved().contains(nas.ip));
        QmlScreenFixture::settle();
        // The icon that is left belongs to the PC.
        QCOMPARE(visibleNamed(page, u"smbHostIconSaved"_s).size(), 1);
        // If the call gives no answer, value_or(true) counts it as still saved, so the check fails
        // instead of passing by accident.
        QVERIFY(!run(s.smb.hasSavedLogin(nas)).value.value_or(true));

        // Pulling to refresh during the search empties the list and starts over.
        const auto running = s.search();
        QVERIFY(run(view->bloc()->blocToFetch()).value);
        QVERIFY(running->isClosed());
        QmlScreenFixture::settle();
        QCOMPARE(visibleNamed(page, u"smbHostRow"_s).size(), 0);
        QCOMPARE(visibleNamed(page, u"smbDiscoveryLoading"_s).size(), 1);
        // With no rows, the loading indicator stays while the search runs; the empty notice may
        // appear only once it has ended.
        s.search()->close();
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return visibleNamed(page, u"smbDiscoveryEmpty"_s).size() == 1;
        }));
        QCOMPARE(visibleNamed(page, u"smbDiscoveryStillSearching"_s).size(), 0);
        QCOMPARE(visibleNamed(page, u"smbDiscoverySearchingText"_s).size(), 0);
        QVERIFY(!screen.grab(u"empty"_s).isNull());
    }
};

ORVIA_TEST(SmbDiscoveryScreenTest)

} // namespace orvia::test

#include "smb_discovery_screen_test.moc"

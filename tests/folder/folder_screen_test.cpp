/*
 * Puts the folder tab, the network-source page, the breadcrumb and the dialogs on screen and
 * checks visible items by object name, their texts and whether a picture can be taken. Loading and
 * dialogs finish later than the call that starts them, so the cases poll with waitForFake before
 * they look. Where English texts are compared, a translator is installed before the page loads and
 * removed from the application afterwards. The rig or dialog service is declared before the
 * screen, so that it outlives the QML using it.
 */
#include "accessibility_walk.h"
#include "child_items.h"
#include "folder_tab_rig.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/folder/bloc/smb_login_dialog.h"
#include "orvia_one/shared/folder/favorite_folder_bar.h"
#include "orvia_one/shared/folder/favorite_folder_manager.h"
#include "orvia_one/shared/folder/favorite_folder_model.h"
#include "qml_screen_fixture.h"
#include "sources/folder/folder_parts.h"
#include "test_registry.h"

#include <QImage>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace folder_tab_rig;

// The visible items named `name` below `root`, in tree order.
QList<QQuickItem *> visibleNamed(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
        // isVisible() already takes hidden parents into account, so a hidden item ends its whole
        // branch. Items that are scrolled out of sight or fully transparent still count as
        // visible.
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

// Their texts from top to bottom.
QStringList textsOf(QList<QQuickItem *> items)
{
    // Tree order need not be screen order, as a list can reuse its rows. Scene coordinates are
    // compared because y() alone is relative to each item's own parent.
    std::sort(items.begin(), items.end(),
        [](QQuickItem *a, QQuickItem *b) { return a->mapToScene({}).y() < b->mapToScene({}).y(); });
    QStringList texts;
    for (QQuickItem *item : items)
        texts.append(item->property("text").toString());
    return texts;
}

// The folder tab's page over a rig, in English, in a window of its own.
struct EnglishTab
{
    // Members are initialised in the order they are declared, and each step needs an earlier one:
    // the translator takes the screen's engine, the page must load after it to come up in English,
    // and the view is read from the page. A page that failed to load leaves view null, so the
    // cases check page first.
    explicit EnglishTab(TabRig &s)
        : screen(u"folder_tab_"_s, s.clock)
        , english(installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s)))
        , page(screen.load(QString::fromLatin1(FolderScreens::PageFile),
              s.screens.tabPageProperties(u"MUSIC"_s), {1100, 700}))
        , view(page ? page->property("view").value<FolderView *>() : nullptr)
    { }
    // The translator works for the whole application and would otherwise reach into later cases.
    // This body runs before the members are destroyed, so screen and its engine still exist here.
    ~EnglishTab() { QCoreApplication::removeTranslator(english); }
    EnglishTab(const EnglishTab &) = delete;
    EnglishTab &operator=(const EnglishTab &) = delete;

    QmlScreenFixture screen;
    AppTranslator *english;
    QQuickItem *page;
    FolderView *view;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The folder tab and the media library's network-source page on screen, over the fake
// streamer.
class FolderScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theFolderTabListsTheSourcesWideAndNarrow()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        EnglishTab tab(s);
        QmlScreenFixture &screen = tab.screen;
        QQuickItem *page = tab.page;
        QVERIFY2(page, qPrintable(screen.errors));
        FolderView *view = tab.view;
        QVERIFY(view);
        QVERIFY(view->isShown());
        // The end of loading is not enough: the counts must be on screen too, so both are waited
        // for, and each poll lets the scene settle before it looks.
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return !view->isLoading() && !visibleNamed(page, u"networkShareCounts"_s).isEmpty();
        }));
        QVERIFY(!screen.grab(u"wide"_s).isNull());
        QCOMPARE(textsOf(visibleNamed(page, u"folderSourceLabel"_s)),
            (QStringList{u"USB1"_s, u"Network"_s, u"DLNA"_s}));
        QCOMPARE(textsOf(visibleNamed(page, u"networkSharePath"_s)),
            (QStringList{u"smb://192.168.0.30/Music/"_s, u"smb://nas/Video/"_s}));
        QCOMPARE(visibleNamed(page, u"networkShareCounts"_s).size(), 1);
        QCOMPARE(visibleNamed(page, u"folderAddShare"_s).size(), 1);

        screen.window.resize(380, 700);
        page->setSize({380, 700});
        QVERIFY(!screen.grab(u"narrow"_s).isNull());
    }

    // A streamer that lists far more shares than are kept: the list makes only the rows in
    // sight, and at its end a sentence says how many of how many it shows.
    void aShareListPastTheCapShowsTheFirstOnesAndSaysSo()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        // A reference into the fake's own state, filled before the tab is made so that its listing
        // has the extra shares. The cap is 10,000, as the sentence at the list's end shows, so
        // total is 10,005; starting from shares.size() counts in the ones already there.
        QList<Json> &shares = s.rig.fake.state().networkShares;
        const qsizetype total = FolderShares::MaxListedFolders + 5;
        for (qsizetype i = shares.size(); i < total; ++i) {
            shares.append(Json{{"name", "//10.1.0.1"}, {"path", "Share" + std::to_string(i) + "/"},
                {"ip", "10.1.0.1"}, {"isServer", true}});
        }
        EnglishTab tab(s);
        QmlScreenFixture &screen = tab.screen;
        QQuickItem *page = tab.page;
        QVERIFY2(page, qPrintable(screen.errors));
        FolderView *view = tab.view;
        QVERIFY(view);
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return !view->isLoading() && view->sources()->count() > 3;
        }));
        // USB1, the network and DLNA, then the first 9,999 shares.
        QCOMPARE(view->sources()->count(), FolderShares::MaxListedFolders + 2);
        QVERIFY(!screen.grab(u"many_shares"_s).isNull());
        QCOMPARE(textsOf(visibleNamed(page, u"folderSourceLabel"_s)),
            (QStringList{u"USB1"_s, u"Network"_s, u"DLNA"_s}));
        // Rows made, shown or not (a list keeps some out of sight for reuse).
        const auto made = [page] {
            // Unlike visibleNamed this walks into hidden items as well, or rows kept for reuse
            // would go uncounted. The comparison adds 1 for a match and 0 otherwise.
            int count = 0;
            const std::function<void(QQuickItem *)> walk = [&](QQuickItem *item) {
                count += item->objectName() == u"networkShareRow"_s;
                for (QQuickItem *child : childItemsOf(item))
                    walk(child);
            };
            walk(page);
            return count;
        };
        // Above 0 shows that the object name still matches; below 60 shows that rows are not made
        // for all the thousands of shares.
        QVERIFY2(made() > 0 && made() < 60, qPrintable(QString::number(made())));

        auto *list = page->findChild<QQuickItem *>(u"folderSourceList"_s);
        QVERIFY(list);
        QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
        QmlScreenFixture::settle();
        QVERIFY(!screen.grab(u"many_shares_end"_s).isNull());
        QCOMPARE(textsOf(visibleNamed(page, u"folderSourceCutNote"_s)),
            QStringList{u"Showing the first 10,000 of 10,005"_s});
        QCOMPARE(visibleNamed(page, u"folderAddShare"_s).size(), 1);
        // After the jump to the end the count must still be low: the rows in between are not made
        // and kept.
        QVERIFY2(made() < 60, qPrintable(QString::number(made())));
    }

    void theNetworkSourcePageHasNoDlnaRow()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        QmlScreenFixture screen(u"folder_tab_"_s, s.clock);
        AppTranslator *english
            = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
        // QVERIFY and QCOMPARE return from the function when they fail, so the removal sits in a
        // guard that runs on those ways out too. Declared after screen, it runs before screen is
        // destroyed.
        const auto removeEnglish
            = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });
        QQuickItem *page
            = screen.loadScreenPage(s.screens.screenPages(), u"MediaLibraryNetworkScreen"_s,
                {{u"mediaType"_s, u"MUSIC"_s},
                    {u"discoverLocation"_s, u"/setting/medialibrary/network/discover"_s},
                    {u"shareLocation"_s, u"/setting/medialibrary/network/smb"_s}});
        QVERIFY2(page, qPrintable(screen.errors));
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return visibleNamed(page, u"networkSharePath"_s).size() == 2;
        }));
        QCOMPARE(textsOf(visibleNamed(page, u"folderSourceLabel"_s)),
            (QStringList{u"USB1"_s, u"Network"_s}));
        // The shell's header goes back: the page's bar has no back of its own beside it.
        QCOMPARE(visibleNamed(page, u"appBarLeading"_s).size(), 0);
        // A screen reader names every control.
        const QStringList unnamed = unnamedInteractiveItems(page);
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u'\n')));
        QVERIFY(!screen.grab(u"network_source"_s).isNull());
    }

    void theBreadcrumbTapsEveryEntryButTheLast()
    {
        FakeClock clock;
        QmlScreenFixture screen(u"folder_tab_"_s, clock);
        // The root label counts as an entry, so two crumbs make three: the root, Music and Jazz.
        // The case goes by the enabled state, which the last entry alone lacks.
        QQuickItem *bar = screen.loadText("import QtQuick\nimport Orvia.Features.Folder\n"
                                          "FolderBreadcrumb { property var taps: []\n"
                                          "onTapped: index => taps = taps.concat([index]) }\n",
            QUrl(u"qrc:/folder_tab_breadcrumb.qml"_s),
            {{u"rootLabel"_s, u"smb://nas"_s}, {u"crumbs"_s, QStringList{u"Music"_s, u"Jazz"_s}}},
            {600, 36});
        QVERIFY2(bar, qPrintable(screen.errors));
        QmlScreenFixture::settle();
        QList<QQuickItem *> entries = visibleNamed(bar, u"folderBreadcrumbEntry"_s);
        QCOMPARE(entries.size(), 3);
        std::sort(entries.begin(), entries.end(), [](QQuickItem *a, QQuickItem *b) {
            return a->mapToScene({}).x() < b->mapToScene({}).x();
        });
        QVERIFY(entries.at(0)->isEnabled());
        QVERIFY(entries.at(1)->isEnabled());
        QVERIFY(!entries.at(2)->isEnabled());
        QVERIFY(!screen.grab(u"breadcrumb"_s).isNull());

        // Without crumbs the root is itself the last entry, so it is disabled too.
        bar->setProperty("crumbs", QStringList());
        QmlScreenFixture::settle();
        entries = visibleNamed(bar, u"folderBreadcrumbEntry"_s);
        QCOMPARE(entries.size(), 1);
        QVERIFY(!entries.first()->isEnabled());
    }

    // Enter in the SMB login's password logs in, as the dialog's button does, with the fields
    // as typed.
    void theSmbLoginSubmitsOnEnterInThePassword()
    {
        FakeClock clock;
        DialogService dialogs;
        QmlScreenFixture screen(u"folder_tab_"_s, clock);
        // The host shows the dialogs of the service, which it gets as a required property; without
        // a value for it the item could not be created.
        QQuickItem *host = screen.loadText(
            "import QtQuick\nimport Ui.Kit\nItem { required property DialogService dialogs\n"
            "DialogHost { anchors.fill: parent; service: parent.dialogs } }\n",
            QUrl(u"qrc:/folder_tab_login_host.qml"_s),
            {{u"dialogs"_s, QVariant::fromValue<QObject *>(&dialogs)}});
        QVERIFY2(host, qPrintable(screen.errors));
        // The returned task stays open until the dialog is answered. It is run to its end only
        // after the keys are sent, since running it here would wait for an answer that never
        // comes.
        auto asking = showSmbLoginDialog(dialogs, u"NAS"_s, u"orvia"_s, QString());
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return screen.find(u"smbPasswordField"_s) != nullptr;
        }));
        // Key events sent to the window go to the item with active focus, so the field has to take
        // it first.
        screen.find(u"smbPasswordField"_s)->forceActiveFocus();
        // QByteArrayLiteral leaves out the closing null, which a loop over the plain string
        // literal would type as a third key.
        for (const char key : QByteArrayLiteral("pw"))
            QTest::keyClick(&screen.window, key);
        QTest::keyClick(&screen.window, Qt::Key_Return);
        QmlScreenFixture::settle();
        QVERIFY(!dialogs.topDialog());
        const auto answer = run(std::move(asking));
        // There are two layers: the outer value says that the task ended without an error, the
        // inner one that it brought a login.
        QVERIFY(answer.value && *answer.value);
        QCOMPARE(answer.value->value().password, u"pw"_s);
        QCOMPARE(answer.value->value().username, u"orvia"_s);
    }

    void theAddDialogShowsItsFields()
    {
        TabRig s;
        QVERIFY(s.rig.started);
        QmlScreenFixture screen(u"folder_tab_"_s, s.clock);
        AppTranslator *english
            = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
        const auto removeEnglish
            = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });
        QQuickItem *host = screen.loadText(
            "import QtQuick\nimport Ui.Kit\nItem { required property DialogService dialogs\n"
            "DialogHost { anchors.fill: parent; service: parent.dialogs } }\n",
            QUrl(u"qrc:/folder_tab_dialog_host.qml"_s),
            {{u"dialogs"_s, QVariant::fromValue<QObject *>(&s.dialogs)}});
        QVERIFY2(host, qPrintable(screen.errors));
        QObject page;
        FolderView *view = s.makeView(&page);
        // The task waits on its dialog, so the order is to start it, wait for the dialog, look,
        // close, and then run the task to its end. The manager part below goes the same way.
        auto adding = view->runAddShare();
        QVERIFY(waitForFake([&] { return s.dialogs.topDialog() != nullptr; }));
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"networkUrlField"_s));
        QVERIFY(!screen.grab(u"add_dialog"_s).isNull());
        s.dialogs.topDialog()->cancel();
        QVERIFY(run(std::move(adding)).value);

        // The favourite manager with one favourite selected.
        QVERIFY(waitForFake([&] { return view->favorites()->chips()->count() == 2; }));
        auto managing = view->favorites()->runManage();
        QVERIFY(waitForFake([&] { return s.dialogs.topDialog() != nullptr; }));
        auto *manager = s.dialogs.topDialog()
                            ->contentProperties()
                            .value(u"manager"_s)
                            .value<FavoriteFolderManager *>();
        // The dialog can be open before its rows are loaded, and toggle(0) needs a first row, so
        // loading is waited for.
        QVERIFY(waitForFake([&] { return !manager->isLoading(); }));
        manager->toggle(0);
        QmlScreenFixture::settle();
        QVERIFY(!screen.grab(u"manage_dialog"_s).isNull());
        QVERIFY(screen.find(u"favoriteFolderManageRow"_s));
        s.dialogs.topDialog()->dismiss();
        QVERIFY(run(std::move(managing)).value);
    }
};

} // namespace orvia::test

using orvia::test::FolderScreenTest;
ORVIA_TEST(FolderScreenTest)
#include "folder_screen_test.moc"

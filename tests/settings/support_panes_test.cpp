/*
 * Checks the community and customer support panes, partly on plain values and partly on whole
 * screens. The card list, the scheme lookup and two of the view tests run on literals, temporary
 * files and lambdas, while the tests that click rows or open the history dialog go through
 * PaneRig. What a screen reads from the rig, such as the language, the connection and the local
 * address, is set before rig.open(). The history test also sets the connection address before
 * remember(), which copies it into two records. Opened addresses are written down as they are
 * tried, so expectations compare them in order.
 */
#include "orvia_one/features/settings/bloc/community_view.h"
#include "orvia_one/features/settings/bloc/customer_support_view.h"
#include "pane_rig.h"
#include "platform/url_scheme_handlers.h"
#include "test_registry.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

using namespace device_panes;

namespace support_panes_test_detail {

// Builds one remembered network without going through the history store. The name is read as UTF-8
// and the other strings as Latin-1, so non-ASCII text belongs in the name alone. updatedAt serves
// for ordering: 100 is older than 200.
DeviceLocationHistoryEntry entry(const char *subnet, const char *ip, const char *name,
    qint64 updatedAt, const char *type = "TK720")
{
    return {.subnetKey = QString::fromLatin1(subnet),
        .connection = {.ip = QString::fromLatin1(ip),
            .name = QString::fromUtf8(name),
            .type = QString::fromLatin1(type)},
        .updatedAt = updatedAt};
}

// Has to return void, because QVERIFY leaves the function with a bare return. A failed open ends
// this helper and marks the test as failed, but the caller's next lines still run.
void writeFile(const QString &path, const QByteArray &content)
{
    // QFile does not create missing folders, so opening data/applications/gram.desktop in a new
    // temporary folder would fail without this.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes are flushed when file goes out of scope and closes, so they are on disk once the
    // helper returns.
    file.write(content);
}

// The streamer this computer is connected to, remembered on the network it is on now
// (10.0.0.), and the same streamer remembered on another network before it.
void remember(PaneRig &rig)
{
    // waitFor blocks until the record is finished, so the three calls cannot overlap. The minute
    // added after each one makes the call order the age order that the dialog test expects:
    // 10.0.0. oldest, then 192.168.7., then 172.16.1.
    const auto record = [&rig](const char *local, DeviceConnection connection) {
        QCoro::waitFor(rig.history.recordConnection(QString::fromLatin1(local), connection));
        rig.clock.advance(1min);
    };
    record("10.0.0.40",
        {.ip = rig.connection.ip,
            .orviaToken = u"t"_s,
            .name = u"Living Room"_s,
            .type = u"TK720"_s});
    record("192.168.7.9",
        {.ip = u"192.168.7.20"_s, .orviaToken = u"t"_s, .name = u" "_s, .type = u"TK330"_s});
    // Same streamer address as the first record but another network, so matching on the address
    // alone would outline two cards.
    record("172.16.1.5",
        {.ip = rig.connection.ip,
            .orviaToken = u"t"_s,
            .name = u"Living Room"_s,
            .type = u"TK720"_s});
}

} // namespace support_panes_test_detail

using namespace support_panes_test_detail;

// Qt Test runs a slot once for each row that its _data twin adds. QFETCH finds a column by the
// variable's name and needs the same type, so a column, its variable and the order of the values
// in the rows have to change together.
class SupportPanesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Inactive cards first and active ones last, each from the oldest; a card is active only for
    // the connected streamer on the network this computer is on.
    void historyCardsOrderAndOutline_data()
    {
        QTest::addColumn<QList<DeviceLocationHistoryEntry>>("entries");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("local");
        QTest::addColumn<QStringList>("order");
        QTest::addColumn<QList<bool>>("active");
        QTest::addColumn<QStringList>("shown");

        const QList<DeviceLocationHistoryEntry> three
            = {entry("10.0.0.", "10.0.0.2", "Living Room", 100),
                entry("192.168.7.", "192.168.7.20", "Den", 300),
                entry("172.16.1.", "10.0.0.2", "Living Room", 200)};
        QTest::addRow("connected streamer on this network last")
            << three << u"10.0.0.2"_s << u"10.0.0.40"_s
            << QStringList{u"172.16.1."_s, u"192.168.7."_s, u"10.0.0."_s}
            << QList<bool>{false, false, true}
            << QStringList{u"172.16.1."_s, u"192.168.7."_s, u"10.0.0.40"_s};
        QTest::addRow("same streamer on another subnet not outlined")
            << three << u"10.0.0.2"_s << u"192.168.7.9"_s
            << QStringList{u"10.0.0."_s, u"172.16.1."_s, u"192.168.7."_s}
            << QList<bool>{false, false, false}
            << QStringList{u"10.0.0."_s, u"172.16.1."_s, u"192.168.7.9"_s};
        QTest::addRow("no local address marks none")
            << three << u"10.0.0.2"_s << QString()
            << QStringList{u"10.0.0."_s, u"172.16.1."_s, u"192.168.7."_s}
            << QList<bool>{false, false, false}
            << QStringList{u"10.0.0."_s, u"172.16.1."_s, u"192.168.7."_s};
        // The entry's address is empty as well, so comparing two empty addresses would outline
        // this card.
        QTest::addRow("no streamer loaded marks none")
            << QList<DeviceLocationHistoryEntry>{entry("10.0.0.", "", "", 100)} << QString()
            << u"10.0.0.40"_s << QStringList{u"10.0.0."_s} << QList<bool>{false}
            << QStringList{u"10.0.0.40"_s};
        QTest::addRow("nothing remembered")
            << QList<DeviceLocationHistoryEntry>{} << u"10.0.0.2"_s << u"10.0.0.40"_s
            << QStringList{} << QList<bool>{} << QStringList{};
    }

    void historyCardsOrderAndOutline()
    {
        QFETCH(QList<DeviceLocationHistoryEntry>, entries);
        QFETCH(QString, current);
        QFETCH(QString, local);
        QFETCH(QStringList, order);
        QFETCH(QList<bool>, active);
        QFETCH(QStringList, shown);
        // An empty current column means that no streamer is loaded and is passed as nullopt, not
        // as an empty address.
        const QList<ConnectionHistoryCard> cards = connectionHistoryCards(
            entries, current.isEmpty() ? std::nullopt : std::optional(current), local);
        QStringList keys;
        QList<bool> outlined;
        QStringList addresses;
        for (const ConnectionHistoryCard &card : cards) {
            keys.append(card.subnetKey);
            outlined.append(card.active);
            addresses.append(card.shownAddress);
        }
        QCOMPARE(keys, order);
        QCOMPARE(outlined, active);
        QCOMPARE(addresses, shown);
    }

    // A blank name shows the address; the details leave out what is empty.
    void historyCardTexts()
    {
        // The address keeps its spaces when it takes the name's place but loses them in the
        // details. The second entry has no address to replace its name, so the name stays empty,
        // and the trimmed type makes up the details without a separator.
        const QList<ConnectionHistoryCard> cards = connectionHistoryCards(
            {entry("10.0.0.", " 10.0.0.2 ", "  ", 1, ""), entry("10.0.1.", "", "", 2, " TK330 ")},
            std::nullopt, QString());
        QCOMPARE(cards.at(0).deviceName, u" 10.0.0.2 "_s);
        QCOMPARE(cards.at(0).details, u"10.0.0.2"_s);
        QCOMPARE(cards.at(1).deviceName, QString());
        QCOMPARE(cards.at(1).details, u"TK330"_s);
        // value(0) gives a default card when the list is empty, so that case ends in a failed
        // comparison, where at(0) would assert.
        QCOMPARE(connectionHistoryCards({entry("10.0.0.", "10.0.0.2", "Den", 1)}, std::nullopt, {})
                     .value(0)
                     .details,
            u"TK720 · 10.0.0.2"_s);
    }

    // The fourth row and the site of every page follow the interface language.
    void supportRowsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("serviceRow");
        QTest::addColumn<QStringList>("pages");
        // The two rows share the mail address and differ in the site's host and in the last path,
        // warranty against as.
        QTest::addRow("English") << u"en"_s << u"Warranty"_s
                                 << QStringList{u"https://www.support.example/product"_s,
                                        u"https://www.support.example/support/faq"_s,
                                        u"mailto:help@support.example"_s,
                                        u"https://www.support.example/support/warranty"_s};
        QTest::addRow("Korean") << u"ko"_s << u"AS"_s
                                << QStringList{u"https://kr.support.example/product"_s,
                                       u"https://kr.support.example/support/faq"_s,
                                       u"mailto:help@support.example"_s,
                                       u"https://kr.support.example/support/as"_s};
    }

    void supportRowsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, serviceRow);
        QFETCH(QStringList, pages);
        PaneRig rig;
        QVERIFY(rig.started);
        rig.language = language;
        QQuickItem *page = rig.open(u"CustomerSupportScreen"_s);
        QVERIFY(page);
        // Counting starts at 0, so 3 is the fourth row. A shorter list yields an empty string and
        // fails the comparison.
        QCOMPARE(rig.texts(u"settingsRowTitle"_s).value(3), serviceRow);
        // The clicks have to follow the order of pages, since the opened addresses are compared as
        // a list.
        for (const char *row :
            {"supportProductRow", "supportFaqRow", "supportMailRow", "supportServiceRow"})
            rig.click(rig.shown(QString::fromLatin1(row)));
        QStringList opened;
        for (const QUrl &url : std::as_const(rig.opened))
            opened.append(url.toString());
        QCOMPARE(opened, pages);
        if (language == u"en"_s)
            rig.grab(u"customer_support"_s);

        // The network test row opens the test inside the settings.
        rig.click(rig.shown(u"supportNetworkTestRow"_s));
        QVERIFY(
            rig.settleUntil([&] { return rig.router.location() == u"/setting/network_test"_s; }));
        // A missing argument gives an invalid QVariant, which does not equal QVariant(false), so
        // the route has to pass the flag explicitly.
        QCOMPARE(
            rig.router.currentPage().screen.arguments.value(u"showBackButton"_s), QVariant(false));
    }

    // A language switch changes the fourth row at once; the site is chosen at the tap.
    void serviceRowFollowsALanguageSwitch()
    {
        QString language = u"en"_s;
        QList<QUrl> opened;
        // The language comes in as a callback over the local variable, so it can change without
        // rebuilding the view. Both captured locals are declared before the view and outlive it.
        CustomerSupportView view({.languageCode = [&] { return language; },
            .sites = {.korean = u"https://kr.support.example"_s,
                .international = u"https://www.support.example/"_s},
            .openExternally =
                [&](const QUrl &url) {
                    opened.append(url);
                    return true;
                }});
        QSignalSpy changes(&view, &CustomerSupportView::languageChanged);
        QCOMPARE(view.serviceRowTitle(), u"Warranty"_s);
        language = u"ko"_s;
        QEvent change(QEvent::LanguageChange);
        // sendEvent delivers before it returns, so the signal count can be read straight away. The
        // variable already holds ko, so whatever reads the language in reaction to the event gets
        // the new value.
        QCoreApplication::sendEvent(QCoreApplication::instance(), &change);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(view.serviceRowTitle(), u"AS"_s);
        view.openServiceSupport();
        QCOMPARE(opened, QList<QUrl>{QUrl(u"https://kr.support.example/support/as"_s)});
    }

    // The history dialog lists the remembered networks with the connected streamer of this
    // network last and outlined; with nothing remembered it shows "—".
    void historyDialogListsTheNetworks_data()
    {
        QTest::addColumn<bool>("remembered");
        QTest::addRow("three networks") << true;
        QTest::addRow("nothing remembered") << false;
    }

    void historyDialogListsTheNetworks()
    {
        QFETCH(bool, remembered);
        PaneRig rig;
        QVERIFY(rig.started);
        rig.connection.ip = u"10.0.0.2"_s;
        rig.localAddress = u"10.0.0.40"_s;
        if (remembered)
            remember(rig);
        QQuickItem *page = rig.open(u"CustomerSupportScreen"_s);
        QVERIFY(page);
        rig.click(rig.shown(u"supportHistoryRow"_s));
        // Every check of the condition moves the rig's clock on by 250 ms, so delays measured on
        // that clock run out however long they are.
        QVERIFY(rig.settleUntil([&] {
            rig.clock.advance(250ms);
            return rig.dialogs.openCount() == 1;
        }));
        QmlScreenFixture::settle();
        // One comparison serves both rows: the placeholder must exist exactly when nothing was
        // remembered.
        QCOMPARE(rig.shown(u"connectionHistoryEmpty"_s) != nullptr, !remembered);
        if (remembered) {
            QCOMPARE(rig.texts(u"connectionHistoryAddress"_s),
                (QStringList{u"192.168.7."_s, u"172.16.1."_s, u"10.0.0.40"_s}));
            QCOMPARE(rig.texts(u"connectionHistoryName"_s),
                (QStringList{u"192.168.7.20"_s, u"Living Room"_s, u"Living Room"_s}));
            QList<bool> outlined;
            for (QQuickItem *card : rig.all(u"connectionHistoryCard"_s))
                outlined.append(card->property("active").toBool());
            QCOMPARE(outlined, (QList<bool>{false, false, true}));
            rig.grab(u"customer_support_history"_s);
        }
        QVERIFY(rig.answerDialog(true));
        QCOMPARE(rig.dialogs.openCount(), 0);
    }

    // The Instagram row opens the app's link when the system has an application for it and
    // it starts; otherwise the account's web page. Other rows open web pages only.
    void instagramOpensTheAppWhenThereIsOne_data()
    {
        QTest::addColumn<bool>("app");
        QTest::addColumn<bool>("starts");
        QTest::addColumn<QStringList>("opened");
        const QString link = u"instagram:user?username=orvia.one"_s;
        // opened lists attempts, failed ones included, which is why the last row holds both the
        // link and the web page. In the second row starts has no effect, since the link is not
        // tried.
        QTest::addRow("app installed") << true << true << QStringList{link};
        QTest::addRow("no app") << false << true << QStringList{u"https://instagram.example/"_s};
        QTest::addRow("app does not start")
            << true << false << QStringList{link, u"https://instagram.example/"_s};
    }

    void instagramOpensTheAppWhenThereIsOne()
    {
        QFETCH(bool, app);
        QFETCH(bool, starts);
        QFETCH(QStringList, opened);
        QStringList tried;
        // The position in pages is the entry number: entry 1 is an ftp address, and 5 would be one
        // past the end.
        CommunityView view({.pages = {u"https://cafe.example/"_s, u"ftp://files.example/"_s,
                                u"https://facebook.example/"_s, u"https://instagram.example/"_s,
                                u"https://video.example/"_s},
            .instagramAccount = u"orvia.one"_s,
            .openExternally =
                [&](const QUrl &url) {
                    tried.append(url.toString());
                    // Only the instagram scheme can fail to start; web pages report success in
                    // every row.
                    return starts || url.scheme() != u"instagram"_s;
                },
            .canOpen = [&](const QUrl &url) { return app && url.scheme() == u"instagram"_s; }});
        view.openEntry(CommunityView::InstagramEntry);
        QCOMPARE(tried, opened);
        tried.clear();
        // Entries 1 and 5 must leave tried empty, so the single address comes from entry 0.
        // canOpen answers false for https, so a web page has to open regardless of it.
        view.openEntry(1);
        view.openEntry(5);
        view.openEntry(0);
        QCOMPARE(tried, QStringList{u"https://cafe.example/"_s});
    }

    // A scheme has an application when a list or a folder's cache names an installed desktop
    // file for it, and no list has removed that file from its handlers.
    void findsTheSchemeHandler_data()
    {
        QTest::addColumn<QByteArray>("mimeApps");
        QTest::addColumn<QByteArray>("cache");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<bool>("found");
        const QByteArray named
            = "[Default Applications]\nx-scheme-handler/instagram=gram.desktop\n";
        QTest::addRow("default, installed") << named << QByteArray() << true << true;
        // The same list without gram.desktop on disk: being named does not count when the
        // application is not there.
        QTest::addRow("default, not installed") << named << QByteArray() << false << false;
        // The value is a list split at semicolons. other has no desktop file here, so the search
        // has to go on to gram.desktop.
        QTest::addRow("added association")
            << QByteArray("[Added Associations]\nx-scheme-handler/instagram=other;gram.desktop;\n")
            << QByteArray() << true << true;
        QTest::addRow("in the MIME cache")
            << QByteArray()
            << QByteArray("[MIME Cache]\nx-scheme-handler/instagram=gram.desktop;\n") << true
            << true;
        // The cache alone gives true, as the row above shows; the removal in the list overrides
        // it.
        QTest::addRow("removed association")
            << QByteArray("[Removed Associations]\nx-scheme-handler/instagram=gram.desktop\n")
            << QByteArray("[MIME Cache]\nx-scheme-handler/instagram=gram.desktop;\n") << true
            << false;
        // instagramx begins with instagram, so a prefix match on the key would give true.
        QTest::addRow("another scheme")
            << QByteArray("[Default Applications]\nx-scheme-handler/instagramx=gram.desktop\n")
            << QByteArray() << true << false;
        QTest::addRow("another section")
            << QByteArray("[Desktop Entry]\nx-scheme-handler/instagram=gram.desktop\n")
            << QByteArray() << true << false;
        // Neither the list nor the cache is written, so the lookup meets paths that do not exist.
        // An installed desktop file alone does not make a handler.
        QTest::addRow("nothing") << QByteArray() << QByteArray() << true << false;
    }

    void findsTheSchemeHandler()
    {
        QFETCH(QByteArray, mimeApps);
        QFETCH(QByteArray, cache);
        QFETCH(bool, installed);
        QFETCH(bool, found);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString applications = folder.filePath(u"data/applications"_s);
        if (!mimeApps.isEmpty())
            writeFile(folder.filePath(u"config/mimeapps.list"_s), mimeApps);
        if (!cache.isEmpty())
            writeFile(applications + u"/mimeinfo.cache"_s, cache);
        // The desktop file names no schemes, so a true result has to come from a list or the
        // cache.
        if (installed)
            writeFile(applications + u"/gram.desktop"_s, "[Desktop Entry]\nName=Gram\n");
        // The second list is not written in any row, so the lookup has to get past a missing file
        // each time.
        const SchemeHandlerLookup lookup{.mimeAppsLists
            = {folder.filePath(u"config/mimeapps.list"_s), applications + u"/mimeapps.list"_s},
            .applicationFolders = {applications}};
        QCOMPARE(hasSchemeHandler(u"instagram"_s, lookup), found);
    }
};

} // namespace orvia::test

using orvia::test::SupportPanesTest;
// A Q_OBJECT class declared in a .cpp file needs its generated .moc included at the end, or its
// meta-object is undefined at link time.
ORVIA_TEST(SupportPanesTest)
#include "support_panes_test.moc"

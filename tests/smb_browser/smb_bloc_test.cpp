#include "orvia_one/features/folder/bloc/smb_bloc.h"
#include "real_time_wait.h"
#include "smb_browser_rig.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace smb_browser_rig;
using namespace streamer_test_support;

// The SMB browser's state holder against a real smbd: connect, levels, crumbs, refresh, close;
// and, with a listing held back, a late answer of a level already left.
class SmbBlocTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SambaServer> m_server;

    static bool settled(const SmbBloc &bloc)
    {
        return bloc.state().isBrowsing() && !bloc.state().loading;
    }

private Q_SLOTS:
    void initTestCase() { m_server = std::make_unique<SambaServer>(true); }
    void cleanupTestCase() { m_server.reset(); }

    void browsesLevelsCrumbsAndRefreshAndClosingEndsItsConnection()
    {
        ORVIA_REQUIRE_SAMBA(*m_server);
        SmbRig rig;
        SmbBloc bloc(rig.smb, AudioExtensions);
        QVERIFY(!bloc.state().isBrowsing());
        bloc.add(SmbConnectRequested{loginFor(*m_server, SambaServer::password())});
        QVERIFY(waitForFake([&] { return settled(bloc); }));
        QCOMPARE(bloc.state().displayPath, u"smb://"_s + m_server->host() + u"/"_s);
        QCOMPARE(described(bloc.state().entries),
            (QStringList{u"empty/"_s, u"music/"_s, u"sorting/"_s}));
        QVERIFY(!bloc.state().failed);

        // Back at the opened entry's own level does nothing.
        QSignalSpy changes(&bloc, &BlocBase::stateChanged);
        bloc.add(SmbBackRequested{});
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), 0);

        // A file is no folder to open.
        bloc.add(SmbFolderOpened{FolderEntry{.path = u"/music/a.flac"_s, .name = u"a.flac"_s}});
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), 0);

        bloc.add(SmbFolderOpened{bloc.state().entries.at(1)});
        // The old level shows while the new one loads.
        QVERIFY(bloc.state().loading);
        QCOMPARE(described(bloc.state().entries).size(), 3);
        QVERIFY(waitForFake([&] { return settled(bloc); }));
        QCOMPARE(described(bloc.state().entries), (QStringList{u"Albums/"_s, u"a.flac"_s}));
        bloc.add(SmbFolderOpened{bloc.state().entries.at(0)});
        QVERIFY(waitForFake([&] { return settled(bloc) && bloc.state().stack.size() == 2; }));
        QCOMPARE(described(bloc.state().entries), QStringList{u"Blue Train/"_s});

        // The last crumb (the level shown) does nothing; a crumb past it is clamped to it.
        changes.clear();
        bloc.add(SmbBreadcrumbTapped{2});
        bloc.add(SmbBreadcrumbTapped{9});
        QCoreApplication::processEvents();
        QCOMPARE(changes.count(), 0);
        bloc.add(SmbBreadcrumbTapped{1});
        QVERIFY(waitForFake([&] { return settled(bloc) && bloc.state().stack.size() == 1; }));
        QCOMPARE(described(bloc.state().entries), (QStringList{u"Albums/"_s, u"a.flac"_s}));
        bloc.add(SmbBackRequested{});
        QVERIFY(waitForFake([&] { return settled(bloc) && bloc.state().stack.isEmpty(); }));
        QCOMPARE(described(bloc.state().entries).size(), 3);

        // A refresh at the top connects again with the remembered login.
        rig.smb.disconnect();
        const auto refreshed = run(bloc.blocToFetch());
        QVERIFY(refreshed.value && refreshed.value->data == std::optional<bool>(true));
        QCOMPARE(rig.smb.currentLogin().host, m_server->host());

        bloc.close();
        QCoreApplication::processEvents();
        QVERIFY(rig.smb.currentLogin().isEmpty());
    }

    void failuresKeepTheLevelAndSayWhy()
    {
        ORVIA_REQUIRE_SAMBA(*m_server);
        SmbRig rig;
        SmbBloc bloc(rig.smb, AudioExtensions);
        bloc.add(SmbConnectRequested{loginFor(*m_server, u"wrong"_s)});
        QVERIFY(waitForFake([&] { return settled(bloc); }));
        QVERIFY(bloc.state().failed);
        QVERIFY(bloc.state().entries.isEmpty());
        QVERIFY(bloc.state().error);
        QCOMPARE(bloc.state().error->message, u"login_fail"_s);
        // Pull-to-refresh tries the connect again; it fails with the same key.
        const auto retried = run(bloc.blocToFetch());
        QVERIFY(retried.value && retried.value->error);
        QCOMPARE(retried.value->error->message, u"login_fail"_s);

        // A level that stops answering: the old entries stay, marked failed, without an error.
        bloc.add(SmbConnectRequested{loginFor(*m_server, SambaServer::password(), u"music"_s)});
        QVERIFY(waitForFake([&] { return settled(bloc) && !bloc.state().failed; }));
        const SmbLevel shown = bloc.state().entries;
        bloc.add(SmbFolderOpened{FolderEntry{.path = u"/music/Gone"_s,
            .name = u"Gone"_s,
            .isDir = true,
            .raw = Json{{"smbRoot", "music"}, {"smbRel", "Gone"}}}});
        QVERIFY(waitForFake([&] { return settled(bloc) && bloc.state().failed; }));
        QCOMPARE(bloc.state().entries, shown);
        QVERIFY(bloc.state().stack.isEmpty());
        QVERIFY(!bloc.state().error);
        bloc.close();
        QCoreApplication::processEvents();
    }

    void theLevelAskedForLastIsShownWhateverAnswersLast()
    {
        SmbRig rig;
        HeldListing held("held");
        rig.answerWith(held.browser());
        SmbBloc bloc(rig.smb, {});
        bloc.add(SmbConnectRequested{
            SmbShares::loginEntry({u"nas"_s, u"10.0.0.9"_s}, u"me"_s, u"pw"_s)});
        QVERIFY(waitForFake([&] { return settled(bloc); }));
        bloc.add(SmbFolderOpened{bloc.state().entries.at(0)});
        QVERIFY(waitForFake([&] { return settled(bloc) && bloc.state().stack.size() == 1; }));
        const SmbLevel level = bloc.state().entries;
        const auto named = [&level](const QString &name) {
            return *std::find_if(level.begin(), level.end(),
                [&name](const FolderEntry &entry) { return entry.name == name; });
        };
        const FolderEntry slow = named(u"held"_s);
        const FolderEntry quick = named(u"other"_s);

        bloc.add(SmbFolderOpened{slow});
        QVERIFY(waitForFake([&] { return held.isWaiting(); }));
        bloc.add(SmbFolderOpened{quick});
        QVERIFY(waitForFake([&] { return settled(bloc) && bloc.state().stack.size() == 2; }));
        QCOMPARE(bloc.state().stack.last().name, u"other"_s);
        const SmbState shown = bloc.state();

        // The held answer belongs to a level already left: it changes nothing. A refresh
        // asked after it was sent comes back after it.
        held.release();
        QVERIFY(waitForFake([&] { return held.hasAnswered(); }));
        const auto refreshed = run(bloc.blocToFetch());
        QVERIFY(refreshed.value && refreshed.value->data == std::optional<bool>(true));
        QCOMPARE(bloc.state(), shown);
        bloc.close();
        QCoreApplication::processEvents();
    }
};

ORVIA_TEST(SmbBlocTest)

} // namespace orvia::test

#include "smb_bloc_test.moc"

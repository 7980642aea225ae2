/*
 * Drives SmbDiscoveryBloc with two kinds of search. In the first two tests the factory given to
 * SmbShares makes HandFedDiscovery objects, which leave a weak pointer to their stream in a list,
 * so the test plays the network by calling add and close and reads the outcome from the bloc's
 * state. The last test puts createSmbDiscovery behind the same factory and lets it find a service
 * published in a network namespace. A search exists only after SmbDiscoveryStarted was added, so
 * that event comes before any look at streams or hosts.
 */
#include "data/discovery/smb_discovery.h"
#include "netns_lab.h"
#include "orvia_one/features/folder/bloc/smb_discovery_bloc.h"
#include "platform/mdns_browser.h"
#include "platform/mdns_query_client.h"
#include "real_time_wait.h"
#include "required_tool.h"
#include "smb_browser_rig.h"
#include "test_network_source.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace smb_discovery_bloc_detail {

using Finds = QList<SmbDiscoveredDevice>;

} // namespace smb_discovery_bloc_detail

using namespace smb_discovery_bloc_detail;
using namespace smb_browser_rig;
using namespace streamer_test_support;

// The SMB host list's state holder: rows by address, restarts, the end of a search; and a
// real search inside a network namespace where avahi announces a Samba host.
class SmbDiscoveryBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hostsAreKeyedByAddress_data()
    {
        QTest::addColumn<Finds>("finds");
        QTest::addColumn<Finds>("listed");
        const SmbDiscoveredDevice a{u"10.0.0.5"_s, u"10.0.0.5"_s};
        const SmbDiscoveredDevice aNamed{u"orviaHifi-Study"_s, u"10.0.0.5"_s};
        const SmbDiscoveredDevice b{u"NAS"_s, u"10.0.0.9"_s};
        QTest::addRow("found in order") << Finds{a, b} << Finds{a, b};
        QTest::addRow("a later name replaces the row in place")
            << Finds{a, b, aNamed} << Finds{aNamed, b};
        QTest::addRow("the same find twice is one row") << Finds{b, b} << Finds{b};
    }
    void hostsAreKeyedByAddress()
    {
        QFETCH(Finds, finds);
        QFETCH(Finds, listed);
        SmbRig rig;
        // The factory inside smb captures this list by reference, so it is declared first and
        // outlives smb. The pointers are weak: the list does not keep a search alive, and lock
        // fails once its stream is gone.
        QList<std::weak_ptr<SmbDeviceStream>> searches;
        SmbShares smb{rig.folder.folders, SmbCredentialStore(rig.folder.rig.preferences.prefs()),
            SmbNativeBrowser(smbCallOver(rig.hub), rig.folder.seekClock),
            [&searches] { return std::make_unique<HandFedDiscovery>(searches); }};
        SmbDiscoveryBloc bloc(smb);
        bloc.add(SmbDiscoveryStarted{});
        // Nothing turns the event loop between the add and this check, so the bloc has to start
        // its search while it handles the event.
        QCOMPARE(searches.size(), 1);
        const auto search = searches.first().lock();
        QVERIFY(search);
        for (const SmbDiscoveredDevice &find : finds)
            search->add(find);
        // Rows are expected right after the finds, without a wait, and scanning holds until the
        // stream closes.
        QCOMPARE(bloc.state().hosts, listed);
        QVERIFY(bloc.state().scanning);
        search->close();
        // The end of the stream may reach the state later than a find does, hence the wait. The
        // hosts are compared again afterwards because ending a search must not clear or reorder
        // its rows.
        QVERIFY(waitForFake([&] { return !bloc.state().scanning; }));
        QCOMPARE(bloc.state().hosts, listed);
    }

    void aRestartEmptiesTheListAndDropsTheRunningSearch()
    {
        SmbRig rig;
        QList<std::weak_ptr<SmbDeviceStream>> searches;
        SmbShares smb{rig.folder.folders, SmbCredentialStore(rig.folder.rig.preferences.prefs()),
            SmbNativeBrowser(smbCallOver(rig.hub), rig.folder.seekClock),
            [&searches] { return std::make_unique<HandFedDiscovery>(searches); }};
        SmbDiscoveryBloc bloc(smb);
        bloc.add(SmbDiscoveryStarted{});
        // This strong pointer is held through the restart, so the old stream can still be asked
        // whether it is closed, and be fed one more host, after the bloc has let go of it.
        const auto first = searches.first().lock();
        first->add({u"NAS"_s, u"10.0.0.9"_s});
        QCOMPARE(bloc.state().hosts.size(), 1);

        // The pull-to-refresh answer comes as soon as the new search runs.
        const auto restarted = run(bloc.blocToFetch());
        QVERIFY(restarted.value && restarted.value->data == std::optional<bool>(true));
        QCOMPARE(searches.size(), 2);
        QVERIFY(first->isClosed());
        QCOMPARE(bloc.state(), (SmbDiscoveryState{.hosts = {}, .scanning = true}));
        // A find of the dropped search, had it come, reaches no row.
        first->add({u"Late"_s, u"10.0.0.7"_s});
        QVERIFY(bloc.state().hosts.isEmpty());
        // Index 1 is the stream made by the restart. The list must then be exactly the PC, which
        // shows that neither NAS from before the restart nor Late was kept.
        const auto second = searches.at(1).lock();
        second->add({u"PC"_s, u"10.0.0.3"_s});
        QCOMPARE(bloc.state().hosts, (Finds{{u"PC"_s, u"10.0.0.3"_s}}));

        // Closing ends the search.
        bloc.close();
        QCoreApplication::processEvents();
        QVERIFY(second->isClosed());
    }

    // avahi in the namespace announces the Samba host; the root's kind of search finds it.
    void findsTheAnnouncedHostInsideTheNamespace()
    {
        NetnsLab lab;
        if (!lab.isUp())
            QSKIP(qPrintable(lab.unavailableReason()));
        QString error;
        if (!lab.publishService(u"orviaHifi-Study"_s, u"_smb._tcp"_s, 445, {}, &error))
            ORVIA_REQUIRE_TOOL(u"no mDNS peer: "_s + error);
        SystemClock clock;
        TestNetworkSource network;
        network.addresses
            = {{lab.hostInterface(), lab.hostAddress(), NetworkInterfaceKind::Ethernet}};
        // Both bindings use the host's end of the lab link, and the query goes straight to the
        // namespace address on the mDNS port instead of to the multicast group.
        network.bind = QHostAddress(lab.hostAddress());
        network.mdns.destinations = {{QHostAddress(lab.namespaceAddress()), 5353}};
        network.mdns.bindAddress = QHostAddress(lab.hostAddress());
        // The environment holds pointers to clock and network, and rawMdns captures both by
        // reference, so they are declared before smb and bloc and destroyed after them.
        const SmbDiscoveryEnvironment environment{.clock = &clock,
            .network = &network,
            .rawMdns
            = [&network, &clock] { return createMdnsQueryClient(network.mdnsTransport(), clock); },
            .smbPort = 1,
            .netbiosPort = 1,
            .sweepControlPort = false};
        SmbRig rig;
        SmbShares smb{rig.folder.folders, SmbCredentialStore(rig.folder.rig.preferences.prefs()),
            SmbNativeBrowser(smbCallOver(rig.hub), rig.folder.seekClock),
            [&environment] { return createSmbDiscovery(environment); }};
        SmbDiscoveryBloc bloc(smb);
        bloc.add(SmbDiscoveryStarted{});
        // Address and name are asked for together, since a host may be listed before its name is
        // known and be renamed by a later find. The name also ties the row to the service
        // published above.
        QVERIFY(waitForFake(
            [&] {
                return std::any_of(bloc.state().hosts.begin(), bloc.state().hosts.end(),
                    [&](const SmbDiscoveredDevice &host) {
                        return host.ip == lab.namespaceAddress() && host.name.contains(u"Study"_s);
                    });
            },
            scaledBudget(20s)));
        // However many finds came for this address, they must have ended in one row.
        QCOMPARE(
            std::count_if(bloc.state().hosts.begin(), bloc.state().hosts.end(),
                [&](const SmbDiscoveredDevice &host) { return host.ip == lab.namespaceAddress(); }),
            1);
        bloc.close();
        QCoreApplication::processEvents();
    }
};

ORVIA_TEST(SmbDiscoveryBlocTest)

} // namespace orvia::test

#include "smb_discovery_bloc_test.moc"

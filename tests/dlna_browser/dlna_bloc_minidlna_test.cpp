#include "data/discovery/dlna_browse_client.h"
#include "discovery/test_network_source.h"
#include "folder/folder_rig.h"
#include "minidlna_lab.h"
#include "orvia_one/features/folder/bloc/dlna_bloc.h"
#include "sources/folder/dlna_servers.h"
#include "test_registry.h"
#include "test_time_scale.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia::test {

namespace dlna_bloc_minidlna_detail {

const DlnaEntry *containerTitled(const QList<DlnaEntry> &entries, const QString &title)
{
    for (const DlnaEntry &entry : entries) {
        if (entry.isContainer && entry.title.contains(title))
            return &entry;
    }
    return nullptr;
}

// The DLNA use case over the lab's link: real SSDP and SOAP, real time.
struct LabRig
{
    explicit LabRig(const MiniDlnaLab &lab)
    {
        network.addresses
            = {{lab.hostInterface(), lab.hostAddress(), NetworkInterfaceKind::Ethernet}};
        network.bind = QHostAddress::AnyIPv4;
    }

    FolderRig folder;
    TestNetworkSource network;
    SystemClock clock;
    SsdpDlnaDiscovery discovery{network, clock};
    SoapDlnaBrowseClient browser{clock};
    DlnaServers dlna{folder.folders, discovery, browser, network};
};

} // namespace dlna_bloc_minidlna_detail

using namespace dlna_bloc_minidlna_detail;

// The DLNA browser's state holder against MiniDLNA in a namespace of the test's own: its
// several SSDP answers list it once, and its nested folders open and come back from the cache.
class DlnaBlocMiniDlnaTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MiniDlnaLab> m_lab;

    static bool settled(const DlnaBloc &bloc)
    {
        return bloc.state().isBrowsing() && !bloc.state().loading;
    }

    // Opens the container titled `title` once the server lists it (it indexes after it starts:
    // the level is listed again until then).
    static bool open(DlnaBloc &bloc, const QString &title)
    {
        const int depth = int(bloc.state().stack.size());
        const bool listed = waitUntil(
            [&] {
                if (!settled(bloc))
                    return false;
                if (containerTitled(bloc.state().entries, title))
                    return true;
                bloc.add(DlnaRefreshed{});
                return false;
            },
            scaledBudget(20s));
        if (!listed)
            return false;
        bloc.add(DlnaFolderOpened{*containerTitled(bloc.state().entries, title)});
        return waitUntil([&] { return settled(bloc) && bloc.state().stack.size() == depth + 1; },
            scaledBudget(10s));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_lab = std::make_unique<MiniDlnaLab>(true);
        if (m_lab->isUp())
            return;
        if (qEnvironmentVariable("CI") == u"true"_s)
            QFAIL(qPrintable(m_lab->unavailableReason()));
        QSKIP(qPrintable(m_lab->unavailableReason()));
    }
    void cleanupTestCase() { m_lab.reset(); }

    void listsTheServerOnceAndBrowsesItsFolders()
    {
        LabRig rig(*m_lab);
        DlnaBloc bloc(rig.dlna);
        bloc.add(DlnaDiscoveryStarted{});
        // The whole search window: every answer of the server has come by its end.
        QVERIFY(waitUntil([&] { return !bloc.state().searching; }, scaledBudget(15s)));
        QCOMPARE(bloc.state().servers.size(), 1);
        const DlnaDevice server = bloc.state().servers.first();
        QCOMPARE(server.name, MiniDlnaLab::friendlyName());

        bloc.add(DlnaDeviceSelected{server});
        QVERIFY(waitUntil([&] { return settled(bloc); }, scaledBudget(10s)));
        QVERIFY(open(bloc, u"Music"_s));
        QVERIFY(open(bloc, u"Folders"_s));
        if (containerTitled(bloc.state().entries, u"Album"_s))
            QVERIFY(open(bloc, u"Album"_s));
        QVERIFY(open(bloc, u"Disc 2"_s));
        QCOMPARE(bloc.state().entries.size(), 1);
        QCOMPARE(bloc.state().entries.first().title, u"Track Three"_s);
        QVERIFY(
            bloc.state().entries.first().url->startsWith(u"http://"_s + m_lab->serverAddress()));

        // Back shows the album from the cache: its folder first, then its two tracks.
        bloc.add(DlnaBackRequested{});
        QVERIFY(settled(bloc));
        QStringList titles;
        for (const DlnaEntry &entry : bloc.state().entries)
            titles.append(entry.title);
        QCOMPARE(titles, (QStringList{u"Disc 2"_s, u"Track One"_s, u"Track Two"_s}));
        // Back to the root through the path bar, then back to the list found before.
        bloc.add(DlnaBreadcrumbTapped{0});
        QVERIFY(settled(bloc) && bloc.state().stack.isEmpty());
        bloc.add(DlnaBackRequested{});
        QCOMPARE(bloc.state().kind, DlnaState::Kind::DeviceList);
        QCOMPARE(bloc.state().servers, QList<DlnaDevice>{server});
    }
};

ORVIA_TEST(DlnaBlocMiniDlnaTest)

} // namespace orvia::test

#include "dlna_bloc_minidlna_test.moc"

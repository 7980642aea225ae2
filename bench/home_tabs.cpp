// The home page's user-picks and friends tabs over the fake cloud: 250 members with four
// playlists each (1,000 playlists) and a friends list of 1,000 members. For each tab: the time
// from choosing it to its first rows drawn, then the frames while its list scrolls to its end
// a frame at a time and pages until the last (frames per second, the median and the worst
// frame), and the resident memory before and after. A plain program (it prints its figures);
// run it in a network namespace of its own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/home_tabs'   (one line)

#include "app_wiring/home_page_rig.h"
#include "bench_frames.h"
#include "bench_wait.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "process_memory.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
// The app's own QML modules.
#include "orvia_qml_plugins.h"

using namespace Qt::Literals::StringLiterals;

namespace {
namespace ORVIA_UNIT {

using namespace orvia;
using namespace orvia::test;
using namespace orvia::bench;
using namespace orvia::test::home_page_rig;

constexpr int PickMembers = 250;
constexpr int PlaylistsEach = 4;
constexpr int Friends = 1'000;

struct Tab
{
    const char *label;
    int index;
    QString list;
    std::function<bool()> more;
    // What the tab has loaded, and what of.
    std::function<int()> loaded;
    const char *unit;
};

// Chooses `tab`, waits for its first rows drawn, scrolls it to its end; false when it fails.
bool measure(HomePageRig &rig, FrameMeter &meter, const Tab &tab)
{
    const qint64 rssBefore = residentBytes();
    const qint64 chosen = meter.nowNs();
    rig.view()->selectTab(tab.index);
    QQuickItem *list = nullptr;
    if (waitFor([&] {
            rig.social.clock.advance(0);
            list = rig.screen.find(tab.list);
            return list && list->isVisible() && list->property("count").toInt() > 0;
        })
        < 0) {
        std::fprintf(stderr, "home_tabs: %s shows no rows\n", tab.label);
        return false;
    }
    if (meter.drawOne() < 0)
        return false;
    const double firstRowsMs = (meter.lastMs() * 1e6 - chosen) / 1e6;
    std::printf("%s first rows %d drawn %.1f ms after the tab was chosen\n", tab.label,
        list->property("count").toInt(), firstRowsMs);

    const ScrollFigures scroll
        = scrollToEnd(meter, list, 1'500, tab.more, followingRealTime(rig.social.clock));
    printScrolled(tab.label, tab.loaded(), tab.unit, scroll, rssBefore);
    return true;
}

} // namespace ORVIA_UNIT
} // namespace

int main(int argc, char **argv)
{
    using namespace ORVIA_UNIT;
    QGuiApplication app(argc, argv);
    HomePageRig rig;
    if (!rig.social.net.started) {
        std::fprintf(stderr, "home_tabs: the fake cloud did not start\n");
        return 1;
    }
    FakeCloud &cloud = rig.social.net.cloud;
    Json &friends = cloud.friendList(u"friendsList"_s);
    friends = Json::array();
    for (int i = 0; i < Friends; ++i) {
        const std::string name = "Friend " + std::to_string(i);
        friends.push_back(memberRecord(10'000 + i, name.c_str(), "Listening now"));
    }
    cloud.userPicks() = Json::array();
    for (int i = 0; i < PickMembers; ++i) {
        const std::string name = "Member " + std::to_string(i);
        cloud.userPicks().push_back(pickGroup(20'000 + i, name.c_str(), PlaylistsEach));
    }
    // The texts as the app shows them (a count line formats its number into the English text).
    installAppTranslations(&rig.screen.engine, AppLocale(u"en"_s, u"US"_s));
    FrameMeter meter(rig.screen.window);
    if (!rig.load() || !rig.view()) {
        std::fprintf(stderr, "home_tabs: %s\n", qPrintable(rig.screen.errors));
        return 1;
    }
    const Tab picks{"user picks", 2, u"userPickList"_s,
        [&] { return rig.view()->userPicks()->canLoadMore(); },
        [&] { return int(rig.view()->userPicks()->groups()->rowCount() * PlaylistsEach); },
        "playlists"};
    const Tab friendTab{"friends", 3, u"friendList"_s,
        [&] { return rig.view()->friends()->canLoadMore(); },
        [&] { return rig.view()->friends()->members()->rowCount(); }, "members"};
    const bool ok = measure(rig, meter, picks) && measure(rig, meter, friendTab);
    std::fflush(stdout);
    // The figures are out; the rig's teardown is not measured.
    std::_Exit(ok ? 0 : 1);
}

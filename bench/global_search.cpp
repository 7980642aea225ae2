// The global search page. A plain program (it prints its figures); run it in a network
// namespace of its own, as the tests run:
//
//     unshare -n sh -c 'ip link set lo up && QT_QPA_PLATFORM=offscreen
//         ./build/release/bench/global_search'   (one line)
//
//   submit   a search opened over the nine sources, each a fake of the search tests answering
//            at once: the time from opening the page to the first tab's results drawn and to
//            every tab's count shown;
//   answers  the same page searching again with every source held, the sources then answering
//            one at a time: the tabs rebuilt by each answer (only the answering source's tab
//            should rebuild);
//   radio    the radio tab over the fake radio cloud, paged to 1,000 channels as its list
//            scrolls to the end: the time to its first rows, the frames (per second, median,
//            worst) and the resident memory before and after.

#include "bench_frames.h"
#include "bench_qml_files.h"
#include "bench_wait.h"
#include "orvia_one/app_state/display/app_translations.h"
#include "orvia_one/features/search/bloc/vuruz_irido_search_tab_view.h"
#include "orvia_one/shared/radio/vuruz_irido_channel_list_model.h"
#include "process_memory.h"
#include "search/global_search_screen_rig.h"
#include "search/vuruz_irido_search_rig.h"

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
using namespace orvia::bench;
using namespace orvia::test;
using namespace orvia::test::global_search_rig;

constexpr int Channels = 1'000;

[[nodiscard]] bool everyCountShown(GlobalSearchView &view)
{
    const QList<SearchTabRow> rows = view.tabs()->rows();
    return !rows.isEmpty() && std::all_of(rows.begin(), rows.end(), [](const SearchTabRow &row) {
        return !row.countText.isEmpty();
    });
}

// Holds every answer of `query`: each source's searches, Tidal's playlists and Qobuz's preview.
void holdAll(Rig &rig, const QString &query)
{
    for (SearchService service : searchServicesInOrder())
        rig.source(service).held.insert(query);
    rig.tidalPlaylistGate = Completer<>();
    rig.qobuzGates.insert(query, Completer<>());
}

// Lets `service`'s answers of `query` through.
void release(Rig &rig, SearchService service, const QString &query)
{
    rig.source(service).release(query);
    if (service == SearchService::tidal && rig.tidalPlaylistGate)
        rig.tidalPlaylistGate->complete();
    if (service == SearchService::qobuz && rig.qobuzGates.contains(query))
        rig.qobuzGates.take(query).complete();
}

bool searchAll()
{
    ScreenRig screen;
    // The texts as the app shows them (a count line formats its number into the English text).
    installAppTranslations(&screen.screen.engine, AppLocale(u"en"_s, u"US"_s));
    for (SearchService service : searchServicesInOrder())
        screen.rig.available.insert(service);
    FrameMeter meter(screen.screen.window);
    const qint64 opened = meter.nowNs();
    GlobalSearchView *view = screen.open(u"miles"_s);
    if (!view) {
        std::fprintf(stderr, "global_search: %s\n", qPrintable(screen.screen.errors));
        return false;
    }
    if (waitFor([&] {
            screen.drain();
            GlobalSearchServiceTabView *shown = view->tabAt(view->currentIndex());
            return shown && shown->hasResult() && !shown->isLoading();
        })
        < 0) {
        std::fprintf(stderr, "global_search: the first tab shows no results\n");
        return false;
    }
    if (meter.drawOne() < 0)
        return false;
    const double firstTabMs = (meter.lastMs() * 1e6 - opened) / 1e6;
    if (waitFor([&] {
            screen.drain();
            return everyCountShown(*view);
        })
        < 0) {
        std::fprintf(stderr, "global_search: not every count shows\n");
        return false;
    }
    if (meter.drawOne() < 0)
        return false;
    const double countsMs = (meter.lastMs() * 1e6 - opened) / 1e6;
    std::printf("submit %lld tabs (the first %s), first tab's results drawn %.1f ms, every count "
                "shown %.1f ms "
                "after the page opened\n",
        static_cast<long long>(view->tabs()->rows().size()),
        qPrintable(searchServiceName(view->visibleTabs().value(0))), firstTabMs, countsMs);

    // Again in place, the sources answering one by one.
    const QString again = u"kind of blue"_s;
    holdAll(screen.rig, again);
    view->bloc()->add(GlobalSearchSubmittedEvent{.query = again});
    screen.drain();
    const QList<SearchService> tabs = view->visibleTabs();
    const auto rebuilds = [&] {
        QList<int> counts;
        for (int i = 0; i < tabs.size(); ++i)
            counts.append(view->tabAt(i) ? view->tabAt(i)->rebuilds() : 0);
        return counts;
    };
    int own = 0;
    int others = 0;
    QStringList perSource;
    for (int answering = 0; answering < tabs.size(); ++answering) {
        const QList<int> before = rebuilds();
        release(screen.rig, tabs.at(answering), again);
        screen.drain();
        QmlScreenFixture::settle();
        const QList<int> after = rebuilds();
        for (int i = 0; i < tabs.size(); ++i) {
            const int made = after.at(i) - before.at(i);
            (i == answering ? own : others) += made;
            if (i == answering)
                perSource.append(searchServiceName(tabs.at(i)) + u' ' + QString::number(made));
        }
    }
    std::printf("answers %lld, tab rebuilds: the answering source's %d, the other tabs' %d\n",
        static_cast<long long>(tabs.size()), own, others);
    std::printf("rebuilds of the answering tab: %s\n", qPrintable(perSource.join(u", "_s)));
    screen.screen.root.reset();
    QmlScreenFixture::settle();
    return true;
}

bool radioTab()
{
    const qint64 rssBefore = residentBytes();
    vuruz_irido_rig::Rig rig;
    if (!rig.started) {
        std::fprintf(stderr, "global_search: the radio fakes did not start\n");
        return false;
    }
    vuruz_irido_search_rig::seedChannels(rig, Channels);
    VuruzIridoSearchTabView view(
        {.bloc = vuruz_irido_search_rig::searchBloc(rig), .global = {}, .clock = rig.clock});
    QmlScreenFixture screen(u"global_search_"_s, rig.clock);
    installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
    FrameMeter meter(screen.window);
    if (!screen.load(orvia::bench::benchQmlUrl(orvia::bench::VuruzIridoSearchTabFile).toString(),
            {{u"radio"_s, QVariant::fromValue<QObject *>(&view)}}, {1100, 760})) {
        std::fprintf(stderr, "global_search: %s\n", qPrintable(screen.errors));
        return false;
    }
    const qint64 asked = meter.nowNs();
    view.setQuery(u"channel"_s);
    QQuickItem *list = nullptr;
    if (waitFor([&] {
            rig.clock.advance(0);
            list = screen.find(u"radioSearchList"_s);
            return list && list->isVisible() && list->property("count").toInt() > 0;
        })
        < 0) {
        std::fprintf(stderr, "global_search: the radio tab shows no rows\n");
        return false;
    }
    if (meter.drawOne() < 0)
        return false;
    const double firstRowsMs = (meter.lastMs() * 1e6 - asked) / 1e6;
    std::printf("radio first rows %d drawn %.1f ms after the search\n",
        list->property("count").toInt(), firstRowsMs);
    const ScrollFigures scroll = scrollToEnd(
        meter, list, 1'500, [&] { return view.hasMore() || view.isLoadingMore(); },
        followingRealTime(rig.clock));
    printScrolled("radio", view.channels()->count(), "channels", scroll, rssBefore);
    return true;
}

} // namespace ORVIA_UNIT
} // namespace

int main(int argc, char **argv)
{
    using namespace ORVIA_UNIT;
    QGuiApplication app(argc, argv);
    const bool ok = searchAll() && radioTab();
    std::fflush(stdout);
    // The figures are out; the rigs' teardown is not measured.
    std::_Exit(ok ? 0 : 1);
}

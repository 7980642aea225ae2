// A grid of 5,000 media cards (EqualColumnGridView over a list model) scrolled from top to
// bottom offscreen, 150 px a frame as a fast wheel scroll goes: frames per second, the worst
// frame time, and the resident memory before the grid loads, once it shows and after the
// scroll. The covers
// are the kit's placeholder pictures (no network). A plain program (it prints its figures):
//
//     QT_QPA_PLATFORM=offscreen ./build/release/bench/grid_scroll
//
// With --albums-tab it measures the music tab's albums grid instead (grid_scroll_albums.cpp).
// With --content-list it measures the content list screen over the streamer library's albums
// instead (grid_scroll_content_list.cpp).

#include "qml_fixture.h"
#include "ui_kit/grid_columns.h"

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>

#include <algorithm>
#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace orvia::bench {
int albumsTabBench(int argc, char **argv);
int contentListBench(int argc, char **argv);
} // namespace orvia::bench

namespace {
namespace ORVIA_UNIT {

// The cards' titles and subtitles, as a feed's list model hands them to a grid.
class CardModel : public QAbstractListModel
{
public:
    enum Role { TitleRole = Qt::UserRole + 1, SubtitleRole };

    explicit CardModel(int count) : m_count(count) { }

    int rowCount(const QModelIndex &parent) const override
    {
        return parent.isValid() ? 0 : m_count;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == TitleRole)
            return u"Album %1"_s.arg(index.row());
        if (role == SubtitleRole)
            return u"Artist %1"_s.arg(index.row() % 97);
        return {};
    }
    QHash<int, QByteArray> roleNames() const override
    {
        return {{TitleRole, "title"}, {SubtitleRole, "subtitle"}};
    }

private:
    int m_count;
};

double residentMegabytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--albums-tab")
        return orvia::bench::albumsTabBench(argc, argv);
    if (argc > 1 && QByteArray(argv[1]) == "--content-list")
        return orvia::bench::contentListBench(argc, argv);
    constexpr int Cards = 5'000;
    constexpr int Step = 150;
    const QSize window(1440, 900);
    const double rssBefore = residentMegabytes();

    CardModel model(Cards);
    orvia::test::QmlFixture fixture;
    QElapsedTimer clock;
    QList<qint64> frames;
    QObject::connect(&fixture.window(), &QQuickWindow::frameSwapped, &app,
        [&frames, &clock] { frames.append(clock.nsecsElapsed()); });
    clock.start();
    QQuickItem *root = fixture.load(R"(
import QtQuick
import Ui.Kit
Rectangle {
    id: scene
    color: "black"
    required property var cards
    required property int columns
    EqualColumnGridView {
        id: grid
        objectName: "grid"
        anchors.fill: parent
        columns: scene.columns
        gutter: 90
        rowExtent: grid.columnWidth + 60
        model: scene.cards
        delegate: MediaCard {
            required property string title
            required property string subtitle
            size: grid.columnWidth
            title: title
            subtitle: subtitle
        }
    }
})",
        window,
        {{u"cards"_s, QVariant::fromValue<QObject *>(&model)},
            {u"columns"_s, orvia::desktopContentGridColumns(window.width(), true)}});
    if (!root) {
        std::fprintf(stderr, "%s\n", qPrintable(fixture.errors()));
        return 1;
    }
    while (frames.isEmpty())
        QCoreApplication::processEvents();
    const double rssLoaded = residentMegabytes();

    QQuickItem *grid = fixture.find(u"grid"_s)->property("view").value<QQuickItem *>();
    const double end = grid->property("contentHeight").toReal() - grid->height();
    QList<double> times;
    const qint64 scrollStart = clock.nsecsElapsed();
    for (double y = 0; y <= end + Step; y += Step) {
        grid->setProperty("contentY", std::min(y, end));
        const qsizetype before = frames.size();
        const qint64 start = clock.nsecsElapsed();
        fixture.window().update();
        while (frames.size() == before)
            QCoreApplication::processEvents();
        // Outside an event loop nothing runs the grid's deferred deletes by itself; without
        // this the delegates it lets go of would pile up and the RSS would tell of them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        times.append((frames.last() - start) / 1e6);
    }
    const double seconds = (clock.nsecsElapsed() - scrollStart) / 1e9;
    const double rssAfter = residentMegabytes();
    std::sort(times.begin(), times.end());
    std::printf("%d cards in %d columns, %.0f px scrolled in %lld frames\n", Cards,
        orvia::desktopContentGridColumns(window.width(), true), end,
        static_cast<long long>(times.size()));
    std::printf("%.1f frames/s, median %.2f ms, p95 %.2f ms, worst %.2f ms\n",
        times.size() / seconds, times.at(times.size() / 2),
        times.at(qsizetype(times.size() * 0.95)), times.last());
    std::printf("RSS before %.1f MB, loaded %.1f MB, after the scroll %.1f MB\n", rssBefore,
        rssLoaded, rssAfter);
    return 0;
}

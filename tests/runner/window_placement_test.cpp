/*
 * Checks how a window placement gets from one start to the next: which frames are accepted for
 * storing, how they are kept in a settings file, and how stored words become a frame that fits the
 * present screens. Several tests pass plain rectangles and 32-bit words to placementToStore and
 * placementFromStore; one runs the two in turn, as successive starts would. The PlacementStore
 * tests work on files in temporary folders. When what was stored cannot be used, the default is a
 * frame of 1134 by 800, centred on the primary screen or cut down to its work area.
 */
#include "runner/platform/placement_store.h"
#include "runner/window_placement.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

// QCOMPARE finds this through the namespace of the argument and prints its text when values
// differ, for example "10,20 1200x900 maximised". Qt Test frees the text with delete[], so it has
// to come from qstrdup.
char *toString(const WindowPlacement &p)
{
    return qstrdup(QStringLiteral("%1,%2 %3x%4%5")
                       .arg(p.x)
                       .arg(p.y)
                       .arg(p.width)
                       .arg(p.height)
                       .arg(p.maximized ? u" maximised"_s : QString())
                       .toUtf8()
                       .constData());
}

} // namespace orvia::runner

namespace orvia::test {

using runner::PlacementStore;
using runner::ScreenWorkAreas;
using runner::StoredWindowPlacement;
using runner::WindowPlacement;

// The words a placement is stored as.
StoredWindowPlacement storedWords(const WindowPlacement &placement)
{
    // The words are unsigned, so a negative coordinate wraps: -8 becomes 4294967288, and loading
    // turns it back into -8.
    return {quint32(placement.width), quint32(placement.height), quint32(placement.x),
        quint32(placement.y), placement.maximized ? 1u : 0u};
}

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsFromTheStore_data()
    {
        QTest::addColumn<StoredWindowPlacement>("stored");
        QTest::addColumn<ScreenWorkAreas>("screens");
        QTest::addColumn<WindowPlacement>("expected");

        const ScreenWorkAreas screen{{QRect(0, 0, 1920, 1040)}};
        // (1920 - 1134) / 2 = 393 and (1040 - 800) / 2 = 120. Rows that expect this although
        // maximised is stored as 1 also show that the flag is dropped along with the frame.
        const WindowPlacement centred{393, 120, 1134, 800, false};
        const auto word = [](qint32 value) { return std::optional<quint32>(quint32(value)); };
        const auto one = [](const QRect &workArea) { return ScreenWorkAreas{{workArea}}; };
        // 1366 by 768 under a 27-pixel top bar; a display scale of 2 on 1920 by 1200.
        const ScreenWorkAreas laptop = one(QRect(0, 27, 1366, 741));
        const ScreenWorkAreas scaled = one(QRect(0, 0, 960, 600));
        // A second monitor left of the primary one, and the same two the other way round.
        const ScreenWorkAreas twoScreens{{QRect(0, 0, 1920, 1040), QRect(-1280, 0, 1280, 1024)}};
        // The trailing 1 makes the second rectangle the primary screen.
        const ScreenWorkAreas primarySecond{
            {QRect(-1280, 0, 1280, 1024), QRect(0, 0, 1920, 1040)}, 1};

        QTest::addRow("nothing stored") << StoredWindowPlacement{} << screen << centred;
        QTest::addRow("size, position and maximised") << StoredWindowPlacement{
            1200, 900, 10, 20, 1} << screen << WindowPlacement{10, 20, 1200, 900, true};
        QTest::addRow("exactly the minimum size") << StoredWindowPlacement{
            900, 800, 0, 0, 0} << screen << WindowPlacement{0, 0, 900, 800, false};
        // The smallest usable frame on this screen is 900 by 800. One pixel less in either
        // direction discards the position and the flag too, not just the size.
        QTest::addRow("width 899 drops everything stored")
            << StoredWindowPlacement{899, 900, 10, 20, 1} << screen << centred;
        QTest::addRow("height 799 drops everything stored")
            << StoredWindowPlacement{1200, 799, 10, 20, 1} << screen << centred;
        QTest::addRow("height missing")
            << StoredWindowPlacement{1200, {}, 10, 20, 1} << screen << centred;
        QTest::addRow("a frame a little left of the screen is moved onto it")
            << StoredWindowPlacement{1200, 900, word(-8), 20, 1} << screen
            << WindowPlacement{0, 20, 1200, 900, true};
        // The position counts only when both halves are there, so the stored y of 20 is ignored as
        // well. The frame takes the default's origin, 393, 120, and is not centred afresh for its
        // larger size.
        QTest::addRow("x missing keeps the size at the default origin") << StoredWindowPlacement{
            1200, 900, {}, 20, 0} << screen << WindowPlacement{393, 120, 1200, 900, false};
        // From 393 the frame would end at 2193, so x is pulled back to 1920 - 1800 = 120, and y
        // likewise to 1040 - 1000 = 40.
        QTest::addRow("x missing, a size that reaches past the screen from there")
            << StoredWindowPlacement{1800, 1000, {}, 20, 0} << screen
            << WindowPlacement{120, 40, 1800, 1000, false};
        QTest::addRow("maximised is any value but 0") << StoredWindowPlacement{
            1200, 900, 10, 20, 7} << screen << WindowPlacement{10, 20, 1200, 900, true};
        QTest::addRow("maximised missing") << StoredWindowPlacement{1200, 900, 10, 20, {}} << screen
                                           << WindowPlacement{10, 20, 1200, 900, false};
        // Read as a signed number, 0x80000000 is negative. It must not pass for a huge width that
        // is then shrunk to the screen.
        QTest::addRow("a size beyond the signed range")
            << StoredWindowPlacement{0x80000000u, 900, 10, 20, 1} << screen << centred;
        // Too large is treated differently from too small: the frame is cut to the work area and
        // the maximised flag survives.
        QTest::addRow("a frame larger than the screen shrinks to its work area")
            << StoredWindowPlacement{2000, 1200, 10, 20, 1} << screen
            << WindowPlacement{0, 0, 1920, 1040, true};
        QTest::addRow("work area smaller than the default at left 0: the default fits it")
            << StoredWindowPlacement{} << one(QRect(0, 0, 1000, 700))
            << WindowPlacement{0, 0, 1000, 700, false};
        QTest::addRow("work area away from the origin")
            << StoredWindowPlacement{} << one(QRect(100, 50, 1920, 1040))
            << WindowPlacement{493, 170, 1134, 800, false};
        QTest::addRow("work area a pixel smaller than the default each way")
            << StoredWindowPlacement{} << one(QRect(100, 50, 1133, 799))
            << WindowPlacement{100, 50, 1133, 799, false};
        // Without a screen there is nothing to centre on or to fit, so the default keeps its full
        // size at the origin.
        QTest::addRow("no screen") << StoredWindowPlacement{} << ScreenWorkAreas{}
                                   << WindowPlacement{0, 0, 1134, 800, false};

        // x is (1366 - 1134) / 2 = 116. The height is cut from 800 to 741, and the frame starts at
        // 27, below the top bar.
        QTest::addRow("1366x768: the default is as high as the work area")
            << StoredWindowPlacement{} << laptop << WindowPlacement{116, 27, 1134, 741, false};
        // This frame starts 27 pixels above the work area and is moved down, whereas the row below
        // with y at -40 is dropped: a small overhang at the top is corrected, a larger one is not.
        QTest::addRow("1366x768: a stored 1134x800 frame under the top bar fits the work area")
            << StoredWindowPlacement{1134, 800, 116, 0, 0} << laptop
            << WindowPlacement{116, 27, 1134, 741, false};
        // The minimum height is the smaller of 800 and the work area's 741. Without that, no frame
        // that fits this screen would be accepted.
        QTest::addRow("1366x768: the minimum shrinks to the work area's height")
            << StoredWindowPlacement{900, 741, 300, 27, 0} << laptop
            << WindowPlacement{300, 27, 900, 741, false};
        QTest::addRow("1366x768: below that minimum drops everything stored")
            << StoredWindowPlacement{900, 740, 300, 27, 1} << laptop
            << WindowPlacement{116, 27, 1134, 741, false};
        QTest::addRow("scale 2: the default fits the 960x600 work area")
            << StoredWindowPlacement{} << scaled << WindowPlacement{0, 0, 960, 600, false};
        QTest::addRow("scale 2: a frame stored at scale 1 fits the 960x600 work area")
            << StoredWindowPlacement{1134, 800, 393, 120, 1} << scaled
            << WindowPlacement{0, 0, 960, 600, true};

        QTest::addRow("the monitor it was on is gone: right of every screen")
            << StoredWindowPlacement{1200, 900, 2000, 100, 1} << screen << centred;
        // The right edge lies at -1200 + 1134 = -66, outside the one screen. The same numbers are
        // kept further down, where a second monitor covers them.
        QTest::addRow("the monitor it was on is gone: left of the primary")
            << StoredWindowPlacement{1134, 800, word(-1200), 100, 1} << screen << centred;
        // 1920 - 1821 leaves 99 pixels of the frame's width on the screen, one too few.
        QTest::addRow("too little of the title bar on the screen")
            << StoredWindowPlacement{1200, 900, 1821, 100, 0} << screen << centred;
        // With 100 pixels showing, the size is kept and the frame is moved fully onto the screen:
        // x = 1920 - 1200 = 720.
        QTest::addRow("just enough of the title bar on the screen") << StoredWindowPlacement{
            1200, 900, 1820, 100, 0} << screen << WindowPlacement{720, 100, 1200, 900, false};
        QTest::addRow("the title bar above the screen")
            << StoredWindowPlacement{1200, 900, 100, word(-40), 0} << screen << centred;
        QTest::addRow("on a second monitor at negative coordinates") << StoredWindowPlacement{1134,
            800, word(-1200), 100, 1} << twoScreens << WindowPlacement{-1200, 100, 1134, 800, true};
        // 1280 of the 1600 pixels of width lie on the second monitor, so its work area sets the
        // limits.
        QTest::addRow("larger than the second monitor: fitted to it, not to the primary")
            << StoredWindowPlacement{1600, 1100, word(-1280), 0, 0} << twoScreens
            << WindowPlacement{-1280, 0, 1280, 1024, false};
        // The frame spans x from -300 to 900, with 300 pixels on the left monitor and 900 on the
        // primary. It belongs to the primary, and x moves to 0 so that it no longer straddles the
        // two.
        QTest::addRow("across two monitors: on the one it mostly lies on")
            << StoredWindowPlacement{1200, 900, word(-300), 100, 0} << twoScreens
            << WindowPlacement{0, 100, 1200, 900, false};
        // A height of 700 is below 800 and would be dropped on the primary, but the second monitor
        // is 700 high, which lowers the minimum there.
        QTest::addRow("the minimum of the monitor it lies on")
            << StoredWindowPlacement{900, 700, word(-1000), 0, 0}
            << ScreenWorkAreas{{QRect(0, 0, 1920, 1040), QRect(-1024, 0, 1024, 700)}}
            << WindowPlacement{-1000, 0, 900, 700, false};
        QTest::addRow("the default goes on the primary screen, which is not the first")
            << StoredWindowPlacement{} << primarySecond << centred;
        QTest::addRow("a size without a position opens on the primary screen")
            << StoredWindowPlacement{1200, 900, {}, {}, 0} << primarySecond
            << WindowPlacement{393, 120, 1200, 900, false};
    }

    void loadsFromTheStore()
    {
        QFETCH(StoredWindowPlacement, stored);
        QFETCH(ScreenWorkAreas, screens);
        QFETCH(WindowPlacement, expected);
        QCOMPARE(runner::placementFromStore(stored, screens), expected);
    }

    void storesOnlyUsablePlacements_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("normalFrame");
        QTest::addColumn<Qt::WindowStates>("states");
        QTest::addColumn<ScreenWorkAreas>("screens");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<WindowPlacement>("expected");

        const ScreenWorkAreas screen{{QRect(0, 0, 1920, 1040)}};
        const ScreenWorkAreas laptop{{QRect(0, 27, 1366, 741)}};
        // Differs from the frames in the rows, so that the result shows which of the two
        // rectangles was stored.
        const QRect normal(200, 100, 1134, 800);
        const auto maximised = Qt::WindowStates(Qt::WindowMaximized);

        QTest::addRow("normal") << QRect(10, 20, 1200, 900) << normal << Qt::WindowStates()
                                << screen << true << WindowPlacement{10, 20, 1200, 900, false};
        QTest::addRow("maximised: its normal frame")
            << QRect(0, 0, 1920, 1040) << normal << maximised << screen << true
            << WindowPlacement{200, 100, 1134, 800, true};
        // A null rectangle means that no normal frame is known, and the window's own frame is
        // stored instead. The -8 is stored as it is; fitting to a screen happens on loading.
        QTest::addRow("maximised, no normal frame known: frame above and left of the screen")
            << QRect(-8, -8, 1936, 1056) << QRect() << maximised << screen << true
            << WindowPlacement{-8, -8, 1936, 1056, true};
        // The minimum is tested on the frame that would be stored, here the normal one. The large
        // frame on the screen does not make up for it.
        QTest::addRow("maximised with a normal frame below the minimum")
            << QRect(0, 0, 1920, 1040) << QRect(0, 0, 899, 800) << maximised << screen << false
            << WindowPlacement{};
        QTest::addRow("minimised")
            << QRect(10, 20, 1200, 900) << normal << Qt::WindowStates(Qt::WindowMinimized) << screen
            << false << WindowPlacement{};
        // Being minimised decides, even with the maximised flag set beside it.
        QTest::addRow("minimised from maximised")
            << QRect(10, 20, 1200, 900) << normal << (Qt::WindowMinimized | Qt::WindowMaximized)
            << screen << false << WindowPlacement{};
        QTest::addRow("full screen")
            << QRect(0, 0, 1920, 1080) << normal << Qt::WindowStates(Qt::WindowFullScreen) << screen
            << false << WindowPlacement{};
        QTest::addRow("below the minimum width")
            << QRect(0, 0, 899, 800) << normal << Qt::WindowStates() << screen << false
            << WindowPlacement{};
        QTest::addRow("below the minimum height")
            << QRect(0, 0, 900, 799) << normal << Qt::WindowStates() << screen << false
            << WindowPlacement{};
        QTest::addRow("1366x768: as high as the work area, below 800")
            << QRect(100, 27, 900, 741) << normal << Qt::WindowStates() << laptop << true
            << WindowPlacement{100, 27, 900, 741, false};
        QTest::addRow("1366x768: below the work area's height")
            << QRect(100, 27, 900, 740) << normal << Qt::WindowStates() << laptop << false
            << WindowPlacement{};
    }

    void storesOnlyUsablePlacements()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, normalFrame);
        QFETCH(Qt::WindowStates, states);
        QFETCH(ScreenWorkAreas, screens);
        QFETCH(bool, stored);
        QFETCH(WindowPlacement, expected);

        const auto placement = runner::placementToStore(frame, normalFrame, states, screens);
        // Rejected rows carry an empty expected value, so the placements are compared only when
        // one came back.
        QCOMPARE(placement.has_value(), stored);
        if (placement)
            QCOMPARE(*placement, expected);
    }

    // A placement saved, loaded at the next start and taken by the window comes back the same
    // at the next save, start after start: the window's frame is the stored one, its client
    // area that less the decorations' margins, never below the window's minimum size.
    void reopensAsItWasSaved_data()
    {
        QTest::addColumn<ScreenWorkAreas>("screens");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<Qt::WindowStates>("states");
        QTest::addColumn<WindowPlacement>("opened");

        const ScreenWorkAreas screen{{QRect(0, 0, 1920, 1040)}};
        // Left, top, right and bottom. A frame of 1200 by 900 then has a client area of 1192 by
        // 866.
        const QMargins titleBar(4, 30, 4, 4);
        const auto normal = Qt::WindowStates();

        QTest::addRow("a title bar and borders")
            << screen << titleBar << QRect(100, 60, 1200, 900) << normal
            << WindowPlacement{100, 60, 1200, 900, false};
        QTest::addRow("no decorations") << screen << QMargins() << QRect(100, 60, 1200, 900)
                                        << normal << WindowPlacement{100, 60, 1200, 900, false};
        // The client area is 892 by 766 here. If the window's minimum were 900 by 800 for the
        // client area itself, the frame would come back as 908 by 834.
        QTest::addRow("at the minimum size") << screen << titleBar << QRect(0, 0, 900, 800)
                                             << normal << WindowPlacement{0, 0, 900, 800, false};
        QTest::addRow("1366x768: as high as the work area")
            << ScreenWorkAreas{{QRect(0, 27, 1366, 741)}} << titleBar << QRect(116, 27, 1134, 741)
            << normal << WindowPlacement{116, 27, 1134, 741, false};
        QTest::addRow("scale 2: the whole 960x600 work area")
            << ScreenWorkAreas{{QRect(0, 0, 960, 600)}} << titleBar << QRect(0, 0, 960, 600)
            << normal << WindowPlacement{0, 0, 960, 600, false};
        QTest::addRow("maximised: opens maximised over its normal frame")
            << screen << titleBar << QRect(200, 100, 1134, 800)
            << Qt::WindowStates(Qt::WindowMaximized) << WindowPlacement{200, 100, 1134, 800, true};
        QTest::addRow("on a second monitor at negative coordinates")
            << ScreenWorkAreas{{QRect(0, 0, 1920, 1040), QRect(-1280, 0, 1280, 1024)}} << titleBar
            << QRect(-1200, 100, 1134, 800) << normal
            << WindowPlacement{-1200, 100, 1134, 800, false};
    }

    void reopensAsItWasSaved()
    {
        QFETCH(ScreenWorkAreas, screens);
        QFETCH(QMargins, margins);
        QFETCH(QRect, frame);
        QFETCH(Qt::WindowStates, states);
        QFETCH(WindowPlacement, opened);

        // `frame` is the normal frame; a maximised window's frame is its screen's work area.
        const QRect maximisedFrame = runner::workAreaForFrame(frame, screens);
        std::optional<WindowPlacement> saved = runner::placementToStore(
            states & Qt::WindowMaximized ? maximisedFrame : frame, frame, states, screens);
        // The first round loads the initial save, the later ones what the simulated window saved.
        // A frame that grows by its margins therefore fails in the second round.
        for (int start = 1; start <= 3; ++start) {
            QVERIFY(saved);
            const WindowPlacement placement
                = runner::placementFromStore(storedWords(*saved), screens);
            QCOMPARE(placement, opened);
            const QSize minimum = runner::minimumClientSize(
                runner::workAreaForFrame(placement.frame(), screens), margins);
            const QRect client = placement.frame().marginsRemoved(margins);
            // Stands for the window: it takes the client area it is given but enlarges it to its
            // minimum, keeping the top left corner.
            const QRect shown(client.topLeft(), client.size().expandedTo(minimum));
            const QRect normalFrame = shown.marginsAdded(margins);
            // A maximised window passes its screen's work area as the frame and the normal frame
            // beside it, which is the one that must be stored.
            saved = runner::placementToStore(placement.maximized ? maximisedFrame : normalFrame,
                normalFrame, placement.maximized ? Qt::WindowMaximized : Qt::WindowNoState,
                screens);
        }
    }

    // The screens of the test platform (offscreen_screens.json): a primary one of 1920 by 1080
    // at the origin, one of 1280 by 1024 left of it and one of 1366 by 768 below it.
    void loadsAgainstThePresentScreens_data()
    {
        QTest::addColumn<WindowPlacement>("stored");
        QTest::addColumn<WindowPlacement>("expected");

        // 10 by 10 is below the minimum, so the default is used. The full 1080 pixels of height
        // count here, which gives y = (1080 - 800) / 2 = 140 instead of 120.
        QTest::addRow("centred on the primary screen")
            << WindowPlacement{0, 0, 10, 10, false} << WindowPlacement{393, 140, 1134, 800, false};
        QTest::addRow("on the screen left of the primary") << WindowPlacement{
            -1200, 100, 1134, 800, false} << WindowPlacement{-1200, 100, 1134, 800, false};
        // The height of 1100 is cut to 1024, which forces y to 0, and x moves from -1300 to the
        // screen's left edge.
        QTest::addRow("fitted to the screen left of the primary") << WindowPlacement{
            -1300, 50, 1134, 1100, true} << WindowPlacement{-1280, 0, 1134, 1024, true};
        QTest::addRow("beyond every screen") << WindowPlacement{2000, 100, 1134, 800, false}
                                             << WindowPlacement{393, 140, 1134, 800, false};
    }

    void loadsAgainstThePresentScreens()
    {
        QFETCH(WindowPlacement, stored);
        QFETCH(WindowPlacement, expected);
        if (!runner::windowSystemPlacesWindows())
            QSKIP("positions are the window system's here");
        // The expected frames are worked out for these three screens, so a different set-up should
        // fail here and not in a puzzling comparison.
        QCOMPARE(QGuiApplication::screens().size(), 3);

        QTemporaryDir folder;
        PlacementStore store(folder.filePath(u"OrviaOne.conf"_s));
        store.write(stored, true);
        QCOMPARE(store.load(), expected);
    }

    void keepsTheValuesInTheSettings()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"OrviaOne.conf"_s);
        {
            PlacementStore store(path);
            store.write({-8, 30, 1200, 900, true}, true);
        }
        {
            // Reads the file without the store, which pins the key names: after a renaming, values
            // already saved would no longer be found.
            QSettings settings(path, QSettings::IniFormat);
            QCOMPARE(settings.value(u"WindowWidth"_s).toInt(), 1200);
            QCOMPARE(settings.value(u"WindowHeight"_s).toInt(), 900);
            QCOMPARE(settings.value(u"WindowX"_s).toInt(), -8);
            QCOMPARE(settings.value(u"WindowY"_s).toInt(), 30);
            QCOMPARE(settings.value(u"WindowMaximized"_s).toInt(), 1);
        }
        PlacementStore store(path);
        const StoredWindowPlacement read = store.read();
        QCOMPARE(read.width, std::optional<quint32>(1200));
        // read() gives the raw word, 4294967288, for the value that reads as -8 above.
        QCOMPARE(read.x, std::optional<quint32>(quint32(-8)));
        QCOMPARE(read.maximized, std::optional<quint32>(1));

        // Where the window system gives no position, the stored one stays as it was.
        store.write({0, 0, 1000, 850, false}, false);
        // Just the position is kept. The width still changes from 1200 to 1000 and the flag from 1
        // to 0.
        QCOMPARE(store.read().x, std::optional<quint32>(quint32(-8)));
        QCOMPARE(store.read().width, std::optional<quint32>(1000));
        QCOMPARE(store.read().maximized, std::optional<quint32>(0));
    }

    // The file of earlier versions (Tessel/OrviaOne.conf) hands its values to the app's own
    // settings folder once and goes; a store that has values of its own keeps them.
    void takesTheFormerFilesValuesOnce()
    {
        QTemporaryDir folder;
        const QString former = folder.filePath(u"Tessel/OrviaOne.conf"_s);
        const QString path = folder.filePath(u"orvia_one/window.conf"_s);
        {
            // QSettings writes its changes when it is destroyed, so the former file exists once
            // this block ends.
            QSettings settings(former, QSettings::IniFormat);
            settings.setValue(u"WindowWidth"_s, 1200);
            settings.setValue(u"WindowHeight"_s, 900);
            settings.setValue(u"WindowX"_s, -8);
            settings.setValue(u"WindowY"_s, 30);
            settings.setValue(u"WindowMaximized"_s, 1);
        }
        {
            PlacementStore store(path, former);
            QCOMPARE(store.read().width, std::optional<quint32>(1200));
            QCOMPARE(store.read().x, std::optional<quint32>(quint32(-8)));
            QCOMPARE(store.read().maximized, std::optional<quint32>(1));
        }
        QVERIFY(!QFile::exists(former));
        // The folder held nothing but that file, and it has to go as well.
        QVERIFY(!QDir(folder.filePath(u"Tessel"_s)).exists());
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(u"WindowHeight"_s).toInt(), 900);

        // A former file that turns up again does not overwrite what the store has.
        {
            QSettings settings(former, QSettings::IniFormat);
            // 700 is below the minimum width, but read() returns the words unchecked, so a second
            // takeover would show up as 700 below.
            settings.setValue(u"WindowWidth"_s, 700);
        }
        PlacementStore again(path, former);
        QCOMPARE(again.read().width, std::optional<quint32>(1200));
        QVERIFY(!QFile::exists(former));

        // The app's folder is the one its preferences use.
        QCOMPARE(QFileInfo(PlacementStore::defaultPath()).absolutePath(),
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    }

    void unreadableValuesCountAsMissing()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"OrviaOne.conf"_s);
        {
            QSettings settings(path, QSettings::IniFormat);
            // Values are judged one by one. A word that is no number, a number of 2^40 that does
            // not fit 32 bits and a y that was never written count as missing, while the height
            // beside them is still read. The largest 32-bit word, 4294967295, is valid.
            settings.setValue(u"WindowWidth"_s, u"wide"_s);
            settings.setValue(u"WindowHeight"_s, 900);
            settings.setValue(u"WindowX"_s, qint64(1) << 40);
            settings.setValue(u"WindowMaximized"_s, 4294967295u);
        }
        const StoredWindowPlacement read = PlacementStore(path).read();
        QCOMPARE(read.width, std::nullopt);
        QCOMPARE(read.height, std::optional<quint32>(900));
        QCOMPARE(read.x, std::nullopt);
        QCOMPARE(read.y, std::nullopt);
        QCOMPARE(read.maximized, std::optional<quint32>(4294967295u));
    }
};

} // namespace orvia::test

using orvia::test::WindowPlacementTest;
ORVIA_TEST(WindowPlacementTest)
#include "window_placement_test.moc"

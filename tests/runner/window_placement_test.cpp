#include "runner/platform/placement_store.h"
#include "runner/window_placement.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::runner {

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
using runner::StoredWindowPlacement;
using runner::WindowPlacement;

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsFromTheStore_data()
    {
        QTest::addColumn<StoredWindowPlacement>("stored");
        QTest::addColumn<QRect>("workArea");
        QTest::addColumn<WindowPlacement>("expected");

        const QRect screen(0, 0, 1920, 1040);
        const WindowPlacement centred{393, 120, 1134, 800, false};
        const auto word = [](qint32 value) { return std::optional<quint32>(quint32(value)); };

        QTest::addRow("nothing stored") << StoredWindowPlacement{} << screen << centred;
        QTest::addRow("size, position and maximised") << StoredWindowPlacement{
            1200, 900, 10, 20, 1} << screen << WindowPlacement{10, 20, 1200, 900, true};
        QTest::addRow("exactly the minimum size") << StoredWindowPlacement{
            900, 800, 0, 0, 0} << screen << WindowPlacement{0, 0, 900, 800, false};
        QTest::addRow("width 899 drops everything stored")
            << StoredWindowPlacement{899, 900, 10, 20, 1} << screen << centred;
        QTest::addRow("height 799 drops everything stored")
            << StoredWindowPlacement{1200, 799, 10, 20, 1} << screen << centred;
        QTest::addRow("height missing")
            << StoredWindowPlacement{1200, {}, 10, 20, 1} << screen << centred;
        QTest::addRow("negative x keeps the size at the default origin") << StoredWindowPlacement{
            1200, 900, word(-8), 20, 1} << screen << WindowPlacement{393, 120, 1200, 900, true};
        QTest::addRow("x missing keeps the size at the default origin") << StoredWindowPlacement{
            1200, 900, {}, 20, 0} << screen << WindowPlacement{393, 120, 1200, 900, false};
        QTest::addRow("maximised is any value but 0") << StoredWindowPlacement{
            1200, 900, 10, 20, 7} << screen << WindowPlacement{10, 20, 1200, 900, true};
        QTest::addRow("maximised missing") << StoredWindowPlacement{1200, 900, 10, 20, {}} << screen
                                           << WindowPlacement{10, 20, 1200, 900, false};
        QTest::addRow("a size beyond the signed range")
            << StoredWindowPlacement{0x80000000u, 900, 10, 20, 1} << screen << centred;
        QTest::addRow("work area narrower than the default at left 0")
            << StoredWindowPlacement{} << QRect(0, 0, 1000, 700)
            << WindowPlacement{0, 0, 1134, 800, false};
        QTest::addRow("work area away from the origin")
            << StoredWindowPlacement{} << QRect(100, 50, 1920, 1040)
            << WindowPlacement{493, 170, 1134, 800, false};
        QTest::addRow("a negative half rounds towards zero")
            << StoredWindowPlacement{} << QRect(100, 50, 1133, 799)
            << WindowPlacement{100, 50, 1134, 800, false};
        QTest::addRow("no screen")
            << StoredWindowPlacement{} << QRect() << WindowPlacement{0, 0, 1134, 800, false};
    }

    void loadsFromTheStore()
    {
        QFETCH(StoredWindowPlacement, stored);
        QFETCH(QRect, workArea);
        QFETCH(WindowPlacement, expected);
        QCOMPARE(runner::placementFromStore(stored, workArea), expected);
    }

    void storesOnlyUsablePlacements_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<Qt::WindowStates>("states");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<WindowPlacement>("expected");

        QTest::addRow("normal") << QRect(10, 20, 1200, 900) << Qt::WindowStates() << true
                                << WindowPlacement{10, 20, 1200, 900, false};
        QTest::addRow("maximised, frame above and left of the screen")
            << QRect(-8, -8, 1936, 1056) << Qt::WindowStates(Qt::WindowMaximized) << true
            << WindowPlacement{-8, -8, 1936, 1056, true};
        QTest::addRow("minimised")
            << QRect(10, 20, 1200, 900) << Qt::WindowStates(Qt::WindowMinimized) << false
            << WindowPlacement{};
        QTest::addRow("minimised from maximised")
            << QRect(10, 20, 1200, 900) << (Qt::WindowMinimized | Qt::WindowMaximized) << false
            << WindowPlacement{};
        QTest::addRow("full screen")
            << QRect(0, 0, 1920, 1080) << Qt::WindowStates(Qt::WindowFullScreen) << false
            << WindowPlacement{};
        QTest::addRow("below the minimum width")
            << QRect(0, 0, 899, 800) << Qt::WindowStates() << false << WindowPlacement{};
        QTest::addRow("below the minimum height")
            << QRect(0, 0, 900, 799) << Qt::WindowStates() << false << WindowPlacement{};
    }

    void storesOnlyUsablePlacements()
    {
        QFETCH(QRect, geometry);
        QFETCH(Qt::WindowStates, states);
        QFETCH(bool, stored);
        QFETCH(WindowPlacement, expected);

        const auto placement = runner::placementToStore(geometry, states);
        QCOMPARE(placement.has_value(), stored);
        if (placement)
            QCOMPARE(*placement, expected);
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
        QCOMPARE(read.x, std::optional<quint32>(quint32(-8)));
        QCOMPARE(read.maximized, std::optional<quint32>(1));

        // Where the window system gives no position, the stored one stays as it was.
        store.write({0, 0, 1000, 850, false}, false);
        QCOMPARE(store.read().x, std::optional<quint32>(quint32(-8)));
        QCOMPARE(store.read().width, std::optional<quint32>(1000));
        QCOMPARE(store.read().maximized, std::optional<quint32>(0));
    }

    void unreadableValuesCountAsMissing()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"OrviaOne.conf"_s);
        {
            QSettings settings(path, QSettings::IniFormat);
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

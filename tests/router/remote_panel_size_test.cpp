/*
 * Runs remotePanelSize on window sizes on both sides of each limit. The expected widths are the
 * window less 20, held between 320 and 950. The expected heights are the window less 161, at least
 * 320 but never more than the window itself.
 */
#include "orvia_one/router/remote_panel_size.h"
#include "test_registry.h"

#include <QTest>

namespace orvia::test {

// How large the remote-control panel may grow in a window of a given size, and when its two
// columns stack.
class RemotePanelSizeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void thePanelFitsTheWindow_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("narrow");
        QTest::addColumn<int>("maxWidth");
        QTest::addColumn<int>("maxHeight");

        // 979 less 20 is 959, cut to 950; 800 less 161 is 639.
        QTest::newRow("979 wide stacks, 959 kept to 950") << 979 << 800 << true << 950 << 639;
        QTest::newRow("980 wide puts the columns side by side")
            << 980 << 800 << false << 950 << 639;
        QTest::newRow("a wide window keeps the largest width")
            << 1920 << 1080 << false << 950 << 919;
        QTest::newRow("800 wide is the window less 20") << 800 << 800 << true << 780 << 639;
        // 300 less 20 is 280, raised to 320, so the panel may be wider than the window.
        QTest::newRow("300 wide gives at least 320") << 300 << 800 << true << 320 << 639;
        QTest::newRow("600 high gives at most 439") << 1280 << 600 << false << 950 << 439;
        // 400 less 161 is 239, raised to 320.
        QTest::newRow("400 high gives at least 320") << 1280 << 400 << false << 950 << 320;
        QTest::newRow("lower than 320 is as high as the window")
            << 1280 << 300 << false << 950 << 300;
        // The least width of 320 holds even at 0, whereas the height follows the window down to 0.
        QTest::newRow("no window at all") << 0 << 0 << true << 320 << 0;
    }

    void thePanelFitsTheWindow()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, narrow);
        QFETCH(int, maxWidth);
        QFETCH(int, maxHeight);
        const RemotePanelSize size = remotePanelSize(width, height);
        QCOMPARE(size.narrow, narrow);
        QCOMPARE(size.maxWidth, maxWidth);
        QCOMPARE(size.maxHeight, maxHeight);
    }
};

} // namespace orvia::test

using orvia::test::RemotePanelSizeTest;
ORVIA_TEST(RemotePanelSizeTest)
#include "remote_panel_size_test.moc"

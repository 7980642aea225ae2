/*
 * Checks how the status code of a media source maps to its running, deleting, spinning and
 * finished answers. The table holds the expected answer for a missing status, for codes 0 to 10
 * and for some outside that range.
 */
#include "models/media_library_source.h"
#include "test_registry.h"

#include <QTest>

namespace orvia::test {

class MediaLibrarySourceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void followsTheScannerStates_data()
    {
        QTest::addColumn<std::optional<int>>("status");
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<bool>("finished");

        // A source without a status answers no to all four questions, so it doesn't count as
        // finished.
        QTest::addRow("no state") << std::optional<int>() << false << false << false;
        for (const int scanning : {0, 1})
            QTest::addRow("%d scanning", scanning)
                << std::optional<int>(scanning) << true << false << false;
        QTest::addRow("4 being removed") << std::optional<int>(4) << false << true << false;
        for (const int done : {2, 3, 5, 6, 7, 8, 9, 10})
            QTest::addRow("%d done", done) << std::optional<int>(done) << false << false << true;
        // Codes outside 0 to 10 must not pass for finished: 10 is done, 11 is nothing.
        for (const int other : {-1, 11, 99})
            QTest::addRow("%d unknown", other)
                << std::optional<int>(other) << false << false << false;
    }

    void followsTheScannerStates()
    {
        QFETCH(std::optional<int>, status);
        QFETCH(bool, running);
        QFETCH(bool, deleting);
        QFETCH(bool, finished);
        const MediaLibrarySource source{.status = status};
        QCOMPARE(source.isRunning(), running);
        QCOMPARE(source.isDeleting(), deleting);
        // Spinning has no column of its own; it must hold for 0 and 1 as well as for 4.
        QCOMPARE(source.isSpinning(), running || deleting);
        QCOMPARE(source.isFinished(), finished);
    }
};

ORVIA_TEST(MediaLibrarySourceTest)

} // namespace orvia::test

#include "media_library_source_test.moc"

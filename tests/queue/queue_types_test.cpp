/*
 * Checks the rules that sort play types into the queue's filter groups: folding a type to its
 * group, deciding whether a filter shows an entry, building the tabs and choosing a label. The
 * functions are static and work on plain strings, so no window or streamer is needed, and most
 * cases are table rows. MUSIC is the fallback group, while TOTAL is the filter for the whole
 * queue.
 */
#include "orvia_one/shared/queue/queue_types.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class QueueTypesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void foldsPlayTypes_data()
    {
        QTest::addColumn<QString>("playType");
        QTest::addColumn<QString>("type");
        QTest::addRow("lower-case video of a service") << u"tidal_video"_s << u"TIDAL"_s;
        QTest::addRow("video") << u"VIDEO"_s << u"MUSIC"_s;
        QTest::addRow("radio") << u"RADIO"_s << u"MUSIC"_s;
        QTest::addRow("cd") << u"CD"_s << u"MUSIC"_s;
        QTest::addRow("empty") << QString() << u"MUSIC"_s;
        // Case is ignored but blanks are not, so " TIDAL" matches no service and falls back to
        // MUSIC.
        QTest::addRow("leading blank is not trimmed") << u" TIDAL"_s << u"MUSIC"_s;
        // This type shares no prefix with its group, so folding takes more than cutting off an
        // ending such as "_MV".
        QTest::addRow("ziruziruz") << u"ZiruzIruz"_s << u"YOUTUBE"_s;
        QTest::addRow("bugs music video") << u"BUGS_MV"_s << u"BUGS"_s;
        QTest::addRow("vozezav") << u"DOVARUDE_VOZEZAV"_s << u"REROVOVE"_s;
        QTest::addRow("a group itself") << u"apple_music"_s << u"APPLE_MUSIC"_s;
    }
    void foldsPlayTypes()
    {
        QFETCH(QString, playType);
        QFETCH(QString, type);
        QCOMPARE(QueueTypes::of(playType), type);
    }

    void filters_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("playType");
        QTest::addColumn<bool>("shown");
        QTest::addRow("total shows a blank tag") << u"TOTAL"_s << u"  "_s << true;
        // A blank tag is listed under TOTAL only, even though of() turns an empty type into MUSIC.
        // The filter therefore has to look at the tag before relying on the fallback.
        QTest::addRow("music hides a blank tag") << u"MUSIC"_s << u"  "_s << false;
        QTest::addRow("music shows radio") << u"MUSIC"_s << u"RADIO"_s << true;
        QTest::addRow("tidal hides qobuz") << u"TIDAL"_s << u"QOBUZ"_s << false;
        QTest::addRow("tidal shows its videos") << u"TIDAL"_s << u"TIDAL_VIDEO"_s << true;
    }
    void filters()
    {
        QFETCH(QString, type);
        QFETCH(QString, playType);
        QFETCH(bool, shown);
        QCOMPARE(QueueTypes::matchesFilter(type, playType), shown);
    }

    void buildsTabsFromTheMenu_data()
    {
        QTest::addColumn<QStringList>("menu");
        QTest::addColumn<QStringList>("available");
        QTest::addColumn<QStringList>("tabs");
        // Both codes fold to YOUTUBE, which gets a single tab. MUSIC needs no entry in
        // `available`.
        QTest::addRow("two codes of one group add it once")
            << QStringList{u"MUSIC"_s, u"ZIRUZIRUZ"_s, u"YOUTUBE"_s} << QStringList{u"YOUTUBE"_s}
            << QStringList{u"TOTAL"_s, u"MUSIC"_s, u"YOUTUBE"_s};
        // MUSIC is not added on its own when a menu is given, so TOTAL may be the only tab.
        QTest::addRow("an unavailable service, music not named")
            << QStringList{u"TIDAL"_s} << QStringList{} << QStringList{u"TOTAL"_s};
        // Menu codes are matched by case, unlike the types given to of(): "tidal" adds no tab
        // although TIDAL is available.
        QTest::addRow("lower-case code skipped")
            << QStringList{u"tidal"_s, u"MUSIC"_s} << QStringList{u"TIDAL"_s}
            << QStringList{u"TOTAL"_s, u"MUSIC"_s};
        // The order comes from the menu; `available` lists the same services the other way round.
        QTest::addRow("menu order kept")
            << QStringList{u"QOBUZ"_s, u"MUSIC"_s, u"TIDAL"_s}
            << QStringList{u"TIDAL"_s, u"QOBUZ"_s}
            << QStringList{u"TOTAL"_s, u"QOBUZ"_s, u"MUSIC"_s, u"TIDAL"_s};
        // With no menu the built-in order applies: TIDAL comes before KUGOU although `available`
        // has them reversed, MUSIC is added, and REROVOVE stays out even when available.
        QTest::addRow("empty menu: fixed order, no rerovove")
            << QStringList{} << QStringList{u"KUGOU"_s, u"TIDAL"_s, u"REROVOVE"_s}
            << QStringList{u"TOTAL"_s, u"MUSIC"_s, u"TIDAL"_s, u"KUGOU"_s};
    }
    void buildsTabsFromTheMenu()
    {
        QFETCH(QStringList, menu);
        QFETCH(QStringList, available);
        QFETCH(QStringList, tabs);
        QCOMPARE(QueueTypes::tabsFromDeviceMenu(
                     menu, [&available](const QString &type) { return available.contains(type); }),
            tabs);
    }

    void labelsUnknownTypesAsMusic()
    {
        // A type without a label of its own borrows the one for music. Keys are not simply the
        // type in lower case, as APPLE_MUSIC shows.
        QCOMPARE(QueueTypes::labelKey(u"UNITED"_s), u"queue_type_music"_s);
        QCOMPARE(QueueTypes::labelKey(u"APPLE_MUSIC"_s), u"queue_type_apple"_s);
        QVERIFY(QueueTypes::isRerovove(u"dovarude_vozezav"_s));
        QVERIFY(!QueueTypes::isRerovove(u"MUSIC"_s));
    }
};

ORVIA_TEST(QueueTypesTest)

} // namespace orvia::test

#include "queue_types_test.moc"

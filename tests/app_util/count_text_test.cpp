/*
 * Checks how a count is written out and how many characters a text holds. The slots work in pairs:
 * the one ending in _data fills a table, Qt Test then runs its namesake once per row, and QTEST
 * compares the result with the column it names.
 */
#include "orvia_one/shared/util/count_text.h"
#include "test_registry.h"

#include <QTest>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The one count format of the music tab's counts and the member profile's, and the character
// count of the profile's text limits.
class CountTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsAreGroupedByThousands_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("text");
        QTest::addRow("zero") << qint64(0) << u"0"_s;
        QTest::addRow("small") << qint64(7) << u"7"_s;
        QTest::addRow("three digits") << qint64(999) << u"999"_s;
        QTest::addRow("first group") << qint64(1000) << u"1,000"_s;
        QTest::addRow("thousands") << qint64(1764) << u"1,764"_s;
        QTest::addRow("millions") << qint64(1234567) << u"1,234,567"_s;
        QTest::addRow("negative") << qint64(-1234) << u"-1,234"_s;
        // Its magnitude is one more than a qint64 can hold, so a formatter that negates the count
        // first would overflow on this row.
        QTest::addRow("lowest") << std::numeric_limits<qint64>::min()
                                << u"-9,223,372,036,854,775,808"_s;
    }
    void countsAreGroupedByThousands()
    {
        QFETCH(qint64, count);
        QTEST(formatCount(count), "text");
    }

    void charactersAreWhatTheUserSees_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addRow("empty") << QString() << 0;
        QTest::addRow("letters") << u"Mina"_s << 4;
        QTest::addRow("hangul") << u"미나"_s << 2;
        QTest::addRow("emoji of two code units") << u"\U0001F3B5"_s << 1;
        // Three emoji of two code units each and two U+200D joiners: eight code units, five code
        // points, one character.
        QTest::addRow("family emoji joined")
            << u"\U0001F468\u200D\U0001F469\u200D\U0001F467"_s << 1;
        QTest::addRow("flag") << u"\U0001F1F0\U0001F1F7"_s << 1;
        // The accent U+0301 joins the e before it, so three code units make two characters.
        QTest::addRow("combining accent") << u"e\u0301a"_s << 2;
    }
    void charactersAreWhatTheUserSees()
    {
        QFETCH(QString, text);
        QTEST(graphemeCount(text), "count");
    }
};

} // namespace orvia::test

using orvia::test::CountTextTest;
ORVIA_TEST(CountTextTest)
#include "count_text_test.moc"

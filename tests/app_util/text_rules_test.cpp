/*
 * Pins down the text rules for durations, relative times, member names and tags, mostly as tables
 * of input and expected output. No translation is loaded, so translated texts read back as their
 * keys and can be compared directly. Relative time is tested at two levels: `relativeTimeOf`
 * yields a key and an optional count from two plain timestamps, while `relativeTime` takes a clock
 * and returns the finished string.
 */
#include "orvia_one/app_state/util/tags.h"
#include "orvia_one/app_state/util/time_text.h"

#include "fake_clock.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class TextRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void formatsDurations_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // Negative durations are clamped to zero rather than shown with a sign.
        QTest::newRow("negative") << qint64(-5) << u"0:00"_s;
        QTest::newRow("zero") << qint64(0) << u"0:00"_s;
        QTest::newRow("one second") << qint64(1) << u"0:01"_s;
        QTest::newRow("59 s") << qint64(59) << u"0:59"_s;
        QTest::newRow("61 s") << qint64(61) << u"1:01"_s;
        QTest::newRow("3599 s") << qint64(3599) << u"59:59"_s;
        QTest::newRow("3600 s") << qint64(3600) << u"1:00:00"_s;
        QTest::newRow("3661 s") << qint64(3661) << u"1:01:01"_s;
        // Hours are the largest unit and don't roll over into days: 90061 = 25 × 3600 + 60 + 1.
        QTest::newRow("over a day") << qint64(90061) << u"25:01:01"_s;
    }

    void formatsDurations()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(formatTime(seconds), text);
    }

    void picksTheLargestWholeUnit_data()
    {
        QTest::addColumn<qint64>("agoMs");
        QTest::addColumn<QString>("key");
        QTest::addColumn<qint64>("count"); // -1: no count
        constexpr qint64 minute = 60'000;
        constexpr qint64 day = 86'400'000;
        QTest::newRow("30 s ago") << qint64(30'000) << u"time_now"_s << qint64(-1);
        QTest::newRow("just under a minute") << minute - 1 << u"time_now"_s << qint64(-1);
        // Counts are rounded down, so 1.5 minutes gives 1.
        QTest::newRow("90 s ago") << qint64(90'000) << u"time_min"_s << qint64(1);
        QTest::newRow("59 min") << 59 * minute << u"time_min"_s << qint64(59);
        QTest::newRow("2 h") << 120 * minute << u"time_hour"_s << qint64(2);
        QTest::newRow("29 days") << 29 * day << u"time_day"_s << qint64(29);
        // A month counts as 30 days and a year as 365. Day 364 therefore still reads as 12 months
        // (364 / 30, rounded down), and the year takes over one day later.
        QTest::newRow("30 days") << 30 * day << u"time_month"_s << qint64(1);
        QTest::newRow("364 days") << 364 * day << u"time_month"_s << qint64(12);
        QTest::newRow("365 days") << 365 * day << u"time_year"_s << qint64(1);
        // A negative age puts the timestamp five minutes after `now`; it reads as now, without a
        // count.
        QTest::newRow("in the future") << qint64(-5 * minute) << u"time_now"_s << qint64(-1);
    }

    void picksTheLargestWholeUnit()
    {
        QFETCH(qint64, agoMs);
        QFETCH(QString, key);
        QFETCH(qint64, count);
        const qint64 now = 1'768'478'400'000;
        const auto text = relativeTimeOf(now - agoMs, now);
        // Stops the test here if there is no text, since the lines below dereference the optional.
        QVERIFY(text);
        QCOMPARE(text->key, key);
        // The table's -1 is turned into an empty optional, so a missing count is told apart from a
        // count of zero.
        QCOMPARE(text->count, count < 0 ? std::nullopt : std::optional<qint64>(count));
    }

    void noTimeGivesNoText()
    {
        FakeClock clock;
        // A timestamp of 0 means no time is known, not the epoch; taken as a real time it would be
        // 16 minutes before this `now`.
        QCOMPARE(relativeTimeOf(0, 1'000'000), std::nullopt);
        QCOMPARE(relativeTime(0, clock), QString());
        // Without a translation loaded the key itself reads back.
        QCOMPARE(relativeTime(clock.now().toMSecsSinceEpoch() - 90'000, clock), u"time_min"_s);
    }

    void namesTheMakersAccount_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        // The maker's name matches regardless of case and surrounding spaces, but only as a whole:
        // the next row keeps its text.
        QTest::newRow("maker") << u" ORVIA "_s << u"orvia"_s; // the key, untranslated here
        QTest::newRow("member") << u"Orvia fan"_s << u"Orvia fan"_s;
        QTest::newRow("empty") << QString() << QString();
    }

    void namesTheMakersAccount()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(displayMemberName(name), shown);
    }

    void parsesTags_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QString>("field");
        // The text is split at commas, then each part loses its outer spaces and leading hashes.
        // Blank parts and repeats are dropped, and the first appearance sets the order.
        QTest::newRow("hashes, repeats, blanks")
            << u"#a, ##b, a, , c "_s << QStringList{u"a"_s, u"b"_s, u"c"_s} << u"#a, #b, #c"_s;
        QTest::newRow("case-sensitive")
            << u"Jazz,jazz"_s << QStringList{u"Jazz"_s, u"jazz"_s} << u"#Jazz, #jazz"_s;
        QTest::newRow("only hashes") << u"#, ##,"_s << QStringList{} << QString();
        QTest::newRow("empty") << QString() << QStringList{} << QString();
        // Only leading hashes are removed. The field text "#c#" loses its first hash when parsed
        // again and gives back "c#".
        QTest::newRow("inner hash kept") << u"c#"_s << QStringList{u"c#"_s} << u"#c#"_s;
    }

    void parsesTags()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tags);
        QFETCH(QString, field);
        QCOMPARE(parseTags(text), tags);
        QCOMPARE(tagsToInputString(tags), field);
        // Writing tags to the input field and parsing them again must not change them, or editing
        // would alter them each time.
        QCOMPARE(parseTags(tagsToInputString(tags)), tags);
    }
};

} // namespace orvia::test

using orvia::test::TextRulesTest;
ORVIA_TEST(TextRulesTest)
#include "text_rules_test.moc"

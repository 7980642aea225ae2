/*
 * Checks the recent-search list both through the store's own calls and through the raw JSON string
 * it keeps in preferences. Each case builds its own temporary preferences and a store over them,
 * so no history passes from one case to the next. Some cases write the preference directly, to
 * show how loading treats data that add would not produce.
 */
#include "core/orvia_preferences.h"
#include "core/search_history_store.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class SearchHistoryStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addPutsTheTrimmedQueryFirstOnce()
    {
        TempPreferences prefs;
        SearchHistoryStore history(*prefs);
        QCoro::waitFor(history.add(u"bach"_s));
        QCoro::waitFor(history.add(u"mozart"_s));
        // Trimming makes this equal to the first entry, which moves to the front instead of
        // appearing twice; the blank query after it leaves no entry.
        QCoro::waitFor(history.add(u"  bach  "_s));
        QCoro::waitFor(history.add(u"   "_s));
        QCOMPARE(history.load(), (QStringList{u"bach"_s, u"mozart"_s}));
        // Pins the saved form, a compact JSON array with the newest query first.
        QCOMPARE(prefs->getString(PreferenceKeys::SearchRecentQueries),
            std::optional(uR"(["bach","mozart"])"_s));
    }

    void keepsTheNewestHundred()
    {
        TempPreferences prefs;
        SearchHistoryStore history(*prefs);
        // Adds q0 to q100, one over the limit, so q0 drops out and q1 becomes the oldest. The
        // returned tasks are not awaited, so load must already see each addition.
        for (int i = 0; i < 101; ++i)
            (void)history.add(u"q%1"_s.arg(i));
        const QStringList saved = history.load();
        QCOMPARE(saved.size(), SearchHistoryStore::MaxQueries);
        QCOMPARE(saved.first(), u"q100"_s);
        QCOMPARE(saved.last(), u"q1"_s);
    }

    void switchedOffKeepsButStopsRecording()
    {
        TempPreferences prefs;
        SearchHistoryStore history(*prefs);
        QVERIFY(history.isEnabled());
        QCoro::waitFor(history.add(u"bach"_s));
        QCoro::waitFor(history.setEnabled(false));
        QCoro::waitFor(history.add(u"mozart"_s));
        // The query added while recording was off is absent, yet the earlier one survives.
        QCOMPARE(history.load(), QStringList{u"bach"_s});
        QCoro::waitFor(history.setEnabled(true));
        QCoro::waitFor(history.add(u"mozart"_s));
        QCOMPARE(history.load(), (QStringList{u"mozart"_s, u"bach"_s}));
    }

    void removeAndClear()
    {
        TempPreferences prefs;
        SearchHistoryStore history(*prefs);
        // Loading skips the number but keeps "b " untrimmed, so removing "b" must match exactly
        // and leave "b " in place.
        prefs->setString(PreferenceKeys::SearchRecentQueries, uR"(["a", 3, "b ", "b"])"_s);
        QCOMPARE(history.load(), (QStringList{u"a"_s, u"b "_s, u"b"_s}));
        QCoro::waitFor(history.remove(u"b"_s));
        QCOMPARE(history.load(), (QStringList{u"a"_s, u"b "_s}));
        QCoro::waitFor(history.clear());
        QCOMPARE(prefs->getString(PreferenceKeys::SearchRecentQueries), std::optional(u"[]"_s));
    }

    void unreadableHistoryIsEmpty_data()
    {
        QTest::addColumn<QString>("saved");
        // Valid JSON, but not an array; the next row is an array cut short.
        QTest::addRow("object") << u"{\"a\":1}"_s;
        QTest::addRow("not JSON") << u"[\"a\""_s;
        QTest::addRow("empty") << QString(u""_s);
    }
    void unreadableHistoryIsEmpty()
    {
        QFETCH(QString, saved);
        TempPreferences prefs;
        prefs->setString(PreferenceKeys::SearchRecentQueries, saved);
        QCOMPARE(SearchHistoryStore(*prefs).load(), QStringList());
    }
};

} // namespace orvia::test

using orvia::test::SearchHistoryStoreTest;
// The .moc include below supplies the meta-object code Q_OBJECT needs for a class defined in a
// .cpp file.
ORVIA_TEST(SearchHistoryStoreTest)
#include "search_history_store_test.moc"

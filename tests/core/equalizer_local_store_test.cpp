/*
 * Checks how the equalizer snapshot is read from and written to its JSON preference. Loading gives
 * nothing when the preference is absent or is not a JSON object; otherwise members that are
 * missing or null come from a default snapshot. Saving writes the whole snapshot, and loading that
 * text must give an equal one.
 */
#include "core/equalizer_local_store.h"
#include "core/orvia_preferences.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class EqualizerLocalStoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsSavedSnapshots_data()
    {
        QTest::addColumn<QString>("saved");
        QTest::addColumn<std::optional<EqualizerLocalSnapshot>>("snapshot");
        const EqualizerLocalSnapshot defaults;
        QTest::addRow("nothing saved") << QString() << std::optional<EqualizerLocalSnapshot>();
        QTest::addRow("a list") << u"[1,2]"_s << std::optional<EqualizerLocalSnapshot>();
        QTest::addRow("not JSON") << u"{\"enable\":"_s << std::optional<EqualizerLocalSnapshot>();
        QTest::addRow("only enable")
            << u"{\"enable\":true}"_s << std::optional(defaults.copyWith({.enable = true}));
        // Null counts as missing, while an empty list is a value of its own and replaces the
        // default gains.
        QTest::addRow("nulls take defaults, empty lists stay")
            << u"{\"eqMode\":null,\"gainValue\":[],\"bandFreqArr\":null}"_s
            << std::optional(defaults.copyWith({.gainValue = QList<int>()}));
        // Truncation goes toward zero: 3.9 gives 3 and -2.5 gives -2, not -3. The band widths are
        // doubles and keep their 0.5.
        QTest::addRow("reals truncated where integers")
            << u"{\"eqMode\":3.9,\"gainValue\":[1.7,-2.5],\"bandWidthArr\":[1,0.5]}"_s
            << std::optional(defaults.copyWith({.eqMode = 3,
                   .gainValue = QList<int>{1, -2},
                   .bandWidthArr = QList<double>{1.0, 0.5}}));
    }
    void readsSavedSnapshots()
    {
        QFETCH(QString, saved);
        QFETCH(std::optional<EqualizerLocalSnapshot>, snapshot);
        TempPreferences prefs;
        // A null string stands for a preference never written. The test is isNull, not isEmpty, so
        // an empty but non-null row would still be stored.
        if (!saved.isNull())
            prefs->setString(PreferenceKeys::EqualizerSetting, saved);
        QCOMPARE(EqualizerLocalStore(*prefs).load(), snapshot);
    }

    void savedSnapshotRoundTrips()
    {
        TempPreferences prefs;
        const EqualizerLocalSnapshot snapshot = EqualizerLocalSnapshot().copyWith(
            {.enable = true, .eqMode = 4, .bandWidthArr = QList<double>{1.5, 2.0, 2.5, 3.0, 0.25}});
        QCoro::waitFor(EqualizerLocalStore(*prefs).save(snapshot));
        // The exact text is compared, which fixes the member order, writes unchanged members with
        // their defaults, and keeps 2.0 a real rather than 2.
        QCOMPARE(prefs->getString(PreferenceKeys::EqualizerSetting),
            std::optional(
                uR"({"enable":true,"eqMode":4,"gainValue":[10,10,10,10,10,10],)"
                uR"("bandFreqArr":[10,30,50,70,90],"bandWidthArr":[1.5,2.0,2.5,3.0,0.25]})"_s));
        prefs.restart();
        QCOMPARE(EqualizerLocalStore(*prefs).load(), std::optional(snapshot));
    }
};

} // namespace orvia::test

using orvia::test::EqualizerLocalStoreTest;
ORVIA_TEST(EqualizerLocalStoreTest)
#include "equalizer_local_store_test.moc"

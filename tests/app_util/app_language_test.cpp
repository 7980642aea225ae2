/*
 * Checks which language the app starts in and what is stored afterwards. Each row fills temporary
 * preferences, restarts them uninitialised, runs prepareBeforeLocalization with a platform locale,
 * and compares the result with the stored entries. A second test stores a user's choice first and
 * then runs the same start over it.
 */
#include "orvia_one/app_state/display/app_language.h"

#include "core/preference_keys.h"
#include "temp_preferences.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class AppLanguageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void choosesTheStartLanguage_data()
    {
        QTest::addColumn<QString>("appLanguage"); // empty: absent
        QTest::addColumn<QString>("userSelected");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("chosen");

        QTest::newRow("stored, supported")
            << u"ko_KR"_s << u""_s << u""_s << u"de_DE"_s << u"ko_KR"_s;
        // Stored values are mapped onto a supported locale, not just looked up: zh_HK becomes
        // zh_TW, a bare "ja" becomes ja_JP, and pt_BR, which has no counterpart, ends at en_US.
        QTest::newRow("Hong Kong reads as Taiwan")
            << u"zh_HK"_s << u""_s << u""_s << u"de_DE"_s << u"zh_TW"_s;
        QTest::newRow("unsupported language")
            << u"pt_BR"_s << u""_s << u""_s << u"de_DE"_s << u"en_US"_s;
        QTest::newRow("language only") << u"ja"_s << u""_s << u""_s << u"de_DE"_s << u"ja_JP"_s;
        QTest::newRow("script form")
            << u"zh_Hant_TW"_s << u""_s << u""_s << u"de_DE"_s << u"zh_TW"_s;
        QTest::newRow("older choice") << u""_s << u"ja_JP"_s << u""_s << u"de_DE"_s << u"ja_JP"_s;
        QTest::newRow("older choice before locale")
            << u""_s << u"it_IT"_s << u"es_ES"_s << u"de_DE"_s << u"it_IT"_s;
        // Two spaces are not empty, so the test does store them; the start has to treat such a
        // blank entry as absent and go on to the locale entry.
        QTest::newRow("older locale entry")
            << u""_s << u"  "_s << u"nl_NL"_s << u"de_DE"_s << u"nl_NL"_s;
        QTest::newRow("nothing stored: the platform")
            << u""_s << u""_s << u""_s << u"ru_RU"_s << u"ru_RU"_s;
        QTest::newRow("platform Macau Chinese")
            << u""_s << u""_s << u""_s << u"zh_MO"_s << u"zh_TW"_s;
        QTest::newRow("platform unsupported")
            << u""_s << u""_s << u""_s << u"sv_SE"_s << u"en_US"_s;
    }

    void choosesTheStartLanguage()
    {
        QFETCH(QString, appLanguage);
        QFETCH(QString, userSelected);
        QFETCH(QString, locale);
        QFETCH(QString, platform);
        QFETCH(QString, chosen);

        TempPreferences prefs;
        // An empty column is not written at all, so the row tests a missing entry, not one stored
        // as an empty text.
        if (!appLanguage.isEmpty())
            QCoro::waitFor(prefs->setString(PreferenceKeys::SettingsAppLanguage, appLanguage));
        if (!userSelected.isEmpty())
            QCoro::waitFor(prefs->setString(PreferenceKeys::UserSelectedLocale, userSelected));
        if (!locale.isEmpty())
            QCoro::waitFor(prefs->setString(PreferenceKeys::Locale, locale));
        prefs.restart(TempPreferences::Start::NotInitialised);

        const AppLocale result = QCoro::waitFor(
            AppLanguage::prepareBeforeLocalization(&prefs.prefs(), QLocale(platform)));
        QCOMPARE(result.toText(), chosen);
        // The start also writes its choice back, in canonical form and under both keys, even when
        // it came from the platform.
        QCOMPARE(prefs->getAppLanguage(), chosen);
        QCOMPARE(prefs->getString(PreferenceKeys::Locale), std::optional<QString>(chosen));
        // The older entry is only read.
        QCOMPARE(
            prefs->getString(PreferenceKeys::UserSelectedLocale).value_or(QString()), userSelected);

        // Flushing and restarting makes the last comparison read what was stored, not a value
        // still held in memory.
        QVERIFY(prefs.flush());
        prefs.restart();
        QCOMPARE(prefs->getAppLanguage(), chosen);
    }

    void persistsTheUserChoiceCanonically()
    {
        TempPreferences prefs(TempPreferences::Start::NotInitialised);
        QCoro::waitFor(
            AppLanguage::persistUserSelection(AppLocale(u"zh"_s, u"HK"_s), &prefs.prefs()));
        QCOMPARE(prefs->getAppLanguage(), u"zh_TW"_s);
        QCOMPARE(prefs->getString(PreferenceKeys::Locale), std::optional(u"zh_TW"_s));

        // The platform says Korean, yet the choice stored before as zh_TW wins.
        const AppLocale next = QCoro::waitFor(
            AppLanguage::prepareBeforeLocalization(&prefs.prefs(), QLocale(u"ko_KR"_s)));
        QCOMPARE(next.toText(), u"zh_TW"_s);
    }
};

} // namespace orvia::test

using orvia::test::AppLanguageTest;
// The test class has Q_OBJECT in a .cpp file, so moc's output must be included here, below the
// class definition.
ORVIA_TEST(AppLanguageTest)
#include "app_language_test.moc"

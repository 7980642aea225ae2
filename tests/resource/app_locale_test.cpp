/*
 * Checks how locales are read, compared and mapped onto the supported list, and how the Korean
 * texts depend on them. Input arrives as text, as a QLocale or as separate parts and becomes an
 * AppLocale; L10n::canonicalize then picks one of the 11 supported locales. The later cases cover
 * the shared localizations, which keep the last real locale given to config, and the Korean
 * labels, which need both language and country to match.
 */
#include "resource/app_locale.h"
#include "resource/korean_labels.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

class AppLocaleTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void canonicalizesOntoTheSupportedLocales_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("country");
        QTest::addColumn<QString>("result");
        QTest::addRow("ko alone") << u"ko"_s << QString() << QString() << u"ko_KR"_s;
        QTest::addRow("en_GB") << u"en"_s << QString() << u"GB"_s << u"en_US"_s;
        // Without a script the region decides for Chinese: HK gives zh_TW, while SG below gives
        // zh_CN. With a script and no region, Hant gives zh_TW.
        QTest::addRow("zh_HK") << u"zh"_s << QString() << u"HK"_s << u"zh_TW"_s;
        QTest::addRow("zh, Hant, no country") << u"zh"_s << u"Hant"_s << QString() << u"zh_TW"_s;
        QTest::addRow("zh_SG") << u"zh"_s << QString() << u"SG"_s << u"zh_CN"_s;
        // A language outside the supported list falls back to en_US and its country is dropped.
        QTest::addRow("pt_BR") << u"pt"_s << QString() << u"BR"_s << u"en_US"_s;
        QTest::addRow("de_DE unchanged") << u"de"_s << QString() << u"DE"_s << u"de_DE"_s;
        QTest::addRow("de_DD, a deprecated region")
            << u"de"_s << QString() << u"DD"_s << u"de_DE"_s;
        QTest::addRow("upper-case language") << u"JA"_s << QString() << QString() << u"ja_JP"_s;
        QTest::addRow("iw is Hebrew, unsupported")
            << u"iw"_s << QString() << QString() << u"en_US"_s;
        QTest::addRow("in is Indonesian, unsupported")
            << u"in"_s << QString() << QString() << u"en_US"_s;
    }
    void canonicalizesOntoTheSupportedLocales()
    {
        QFETCH(QString, language);
        QFETCH(QString, script);
        QFETCH(QString, country);
        QFETCH(QString, result);
        // The constructor takes the country before the script, the reverse of the order in text
        // such as zh-Hant-HK.
        const AppLocale locale(language, country, script);
        const AppLocale canonical = L10n::canonicalize(locale);
        QCOMPARE(canonical.toText(), result);
        // Besides its text, the result must equal an entry of the supported list.
        QVERIFY(L10n::locales().contains(canonical));
    }

    void readsTextAndQtLocales()
    {
        QCOMPARE(AppLocale::fromText(u"zh_TW"_s), AppLocale(u"zh"_s, u"TW"_s));
        QCOMPARE(AppLocale::fromText(u"zh-Hant-HK"_s), AppLocale(u"zh"_s, u"HK"_s, u"Hant"_s));
        // Reading text adds no country: ko stays ko here, and only canonicalize turns it into
        // ko_KR.
        QCOMPARE(AppLocale::fromText(u"ko"_s).toText(), u"ko"_s);
        // QLocale fills in the script, so the result carries Kore although the name ko_KR has
        // none.
        QCOMPARE(
            AppLocale::fromQLocale(QLocale(u"ko_KR"_s)), AppLocale(u"ko"_s, u"KR"_s, u"Kore"_s));
        QCOMPARE(
            L10n::canonicalize(AppLocale::fromQLocale(QLocale(u"zh_HK"_s))).toText(), u"zh_TW"_s);
        QCOMPARE(AppLocale(u"iw"_s, u"IL"_s), AppLocale(u"he"_s, u"IL"_s));
        QCOMPARE(L10n::locales().size(), 11);
        QCOMPARE(L10n::locales().first().toText(), u"ko_KR"_s);
    }

    void sharedLocalizationsFollowTheScreens()
    {
        LFLocalizations localizations;
        QVERIFY(!localizations.locale());
        QCOMPARE(localizations.languageCode(), u"en"_s);
        localizations.config(AppLocale(u"ko"_s, u"KR"_s));
        QCOMPARE(localizations.languageCode(), u"ko"_s);
        // An empty locale does not clear the setting; the earlier ko_KR stays in force.
        localizations.config(AppLocale());
        QCOMPARE(localizations.locale(), std::optional(AppLocale(u"ko"_s, u"KR"_s)));
    }

    void koreanSelectionLabelsOnlyForKorea()
    {
        const FixedKoreanSelectionLabelsDelegate delegate;
        QVERIFY(delegate.isSupported(AppLocale(u"ko"_s, u"KR"_s)));
        // The language alone is not enough: a missing country is refused just like KP.
        QVERIFY(!delegate.isSupported(AppLocale(u"ko"_s)));
        QVERIFY(!delegate.isSupported(AppLocale(u"ko"_s, u"KP"_s)));
        QVERIFY(!delegate.shouldReload());
        const FixedKoreanSelectionLabels labels = delegate.load(AppLocale(u"ko"_s, u"KR"_s));
        QCOMPARE(labels.cutButtonLabel(), u"잘라냄"_s);
        QCOMPARE(labels.lookUpButtonLabel(), u"조회"_s);
        QCOMPARE(labels.searchWebButtonLabel(), u"웹 검색"_s);
        QCOMPARE(labels.selectAllButtonLabel(), u"전체 선택"_s);

        const LFLocalizationKo korean;
        QCOMPARE(korean.shortMonths().size(), 12);
        QCOMPARE(korean.shortMonths().last(), u"12월"_s);
        // The week starts on Sunday and the months end with December, so callers that index these
        // lists depend on this order.
        QCOMPARE(korean.shortWeekdays().first(), u"일"_s);
        QCOMPARE(korean.shortWeekdays().size(), 7);
    }
};

} // namespace orvia::test

using orvia::test::AppLocaleTest;
ORVIA_TEST(AppLocaleTest)
#include "app_locale_test.moc"

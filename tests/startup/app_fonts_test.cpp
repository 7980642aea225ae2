#include "resource/app_text_style.h"
#include "test_registry.h"

#include <QFontInfo>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

// The app font as the program finds it in its asset folder, in every weight the text styles
// use: without it every text is drawn in the CJK fallback.
class AppFontsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { AppTextStyle::registerFonts(QString::fromUtf8(ORVIA_FONT_FOLDER)); }

    void everyStyleDrawsInTheAppFont_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("face");

        QTest::addRow("regular") << 400 << u"Regular"_s;
        QTest::addRow("medium") << 500 << u"Medium"_s;
        QTest::addRow("semi-bold") << 600 << u"SemiBold"_s;
        QTest::addRow("bold") << 700 << u"Bold"_s;
    }

    void everyStyleDrawsInTheAppFont()
    {
        QFETCH(int, weight);
        QFETCH(QString, face);
        const QFontInfo info(AppTextStyle::withWeight(14, weight).font());
        QCOMPARE(info.family(), AppTextStyle::fontFileFamily);
        QCOMPARE(info.styleName(), face);
    }

    // The licence goes with the font files.
    void theLicenceIsBesideThem()
    {
        QFile licence(QString::fromUtf8(ORVIA_FONT_FOLDER) + u"/LICENSE.txt"_s);
        QVERIFY(licence.open(QIODevice::ReadOnly));
        QVERIFY(licence.readAll().contains("SIL Open Font License"));
    }
};

ORVIA_TEST(AppFontsTest)

} // namespace orvia::test

#include "app_fonts_test.moc"

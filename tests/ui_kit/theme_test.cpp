/*
 * Pins the app's text styles, colours and sizes, and checks that QML reads the same values as C++.
 * The style and theme tests look at the C++ values directly; two others load QML through the
 * fixture, bind the singletons to properties of a root item and read those back. The metrics test
 * lists no metric by hand: it walks Theme's meta-object and writes its QML from what it finds, so
 * a member added to a group is covered without a change here. The last test covers the scale that
 * turns design sizes into drawn ones.
 */
#include "qml_fixture.h"
#include "resource/app_text_style.h"
#include "resource/app_theme.h"
#include "test_registry.h"
#include "ui_kit/text_styles.h"
#include "ui_kit/theme.h"

#include <QColor>
#include <QFontInfo>
#include <QMetaProperty>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

// Lets the data table carry a TextStyle. The macro specialises a Qt template, so it stands outside
// the namespace and before the first use as a column.
Q_DECLARE_METATYPE(orvia::TextStyle)

namespace orvia::test {

class ThemeTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stylesCarryWeightSizeHeightAndFallbacks_data()
    {
        QTest::addColumn<int>("weight");
        QTest::addColumn<TextStyle>("style");
        // The size is 14 in each row, so only the weight may differ between the styles.
        QTest::addRow("light") << 300 << AppTextStyle::light(14);
        QTest::addRow("regular") << 400 << AppTextStyle::regular(14);
        QTest::addRow("medium") << 500 << AppTextStyle::medium(14);
        QTest::addRow("semiBold") << 600 << AppTextStyle::semiBold(14);
        QTest::addRow("bold") << 700 << AppTextStyle::bold(14);
    }

    void stylesCarryWeightSizeHeightAndFallbacks()
    {
        QFETCH(int, weight);
        QFETCH(TextStyle, style);
        QCOMPARE(style.weight, weight);
        QCOMPARE(style.size, 14.0);
        QCOMPARE(style.height, 1.3);
        QCOMPARE(style.family, u"packages/resource/Pretendard"_s);
        const QStringList fallbacks{u"Apple SD Gothic Neo"_s, u"AppleGothic"_s, u"PingFang SC"_s,
            u"PingFang TC"_s, u"Hiragino Sans"_s, u"Noto Sans CJK KR"_s, u"Noto Sans KR"_s,
            u"Malgun Gothic"_s, u"sans-serif"_s};
        // Compares the order too: a family earlier in the list is tried first.
        QCOMPARE(style.fallbackFamilies, fallbacks);
        // A style leaves its colour open until withColor() sets one, as the app bar's title does.
        QVERIFY(!style.color.has_value());
        // The font made straight from a style keeps the design's size; the text scale comes in
        // only through TextStyles, where 14 becomes 17.
        QCOMPARE(style.font().pixelSize(), 14);
        QCOMPARE(style.font().weight(), weight);
    }

    void themeIsDarkOnBlackWithTheBrandColour()
    {
        const AppThemeData theme = AppTheme::build();
        // Two builds must be equal, so the theme may not depend on anything that changes between
        // calls.
        QCOMPARE(theme, AppTheme::build());
        QCOMPARE(theme.brightness, AppThemeData::Brightness::Dark);
        QCOMPARE(theme.designGeneration, 3);
        QCOMPARE(theme.primary, QColor(0xB1, 0x86, 0x58));
        QCOMPARE(theme.seedColor, QColor(0xB1, 0x86, 0x58));
        QCOMPARE(theme.surface, QColor(Qt::black));
        QCOMPARE(theme.scaffoldBackground, QColor(Qt::black));
        QCOMPARE(theme.dividerColor, QColor(0x33, 0x33, 0x33));
        QCOMPARE(theme.fontFamily, AppTextStyle::fontFamily);
        QCOMPARE(theme.appBar.background, QColor(Qt::black));
        QCOMPARE(theme.appBar.foreground, QColor(Qt::white));
        QCOMPARE(theme.appBar.elevation, 0.0);
        QCOMPARE(theme.appBar.scrolledUnderElevation, 0.0);
        // Only the transparency is fixed here; the other channels of these two colours may be
        // anything.
        QCOMPARE(theme.appBar.shadowColor.alpha(), 0);
        QCOMPARE(theme.appBar.surfaceTintColor.alpha(), 0);
        QVERIFY(!theme.appBar.centerTitle);
        QCOMPARE(theme.appBar.titleTextStyle, AppTextStyle::bold(20).withColor(Qt::white));
        QCOMPARE(theme.buttonCursor, Qt::PointingHandCursor);
    }

    // The app family is not installed here; the substitution must land on the CJK fallback,
    // or Korean labels would draw as empty boxes.
    void appFamilyFallsBackToTheCjkFont()
    {
        // Must come before the font is resolved on the next line, or the substitution would not be
        // known yet.
        AppTextStyle::registerFonts(u":/assets/fonts"_s);
        // QFontInfo names the font that was really picked, where QFont would just repeat the
        // family asked for. The test therefore needs the fallback font on the machine that runs
        // it.
        const QFontInfo info(AppTextStyle::regular(14).font());
        QCOMPARE(info.family(), u"Noto Sans CJK KR"_s);
    }

    void qmlSingletonsExposeTheValues()
    {
        QmlFixture fixture;
        // Typed properties make the engine convert each value, so C++ can read them back as
        // colour, font, number or string.
        QQuickItem *root = fixture.load(R"(
import QtQuick
import Ui.Kit
Item {
    property color brand: Theme.brand
    property color divider: Theme.divider
    property color dialogSurface: Theme.dialogSurface
    property font title: TextStyles.bold(20)
    property real line: TextStyles.lineHeight(20)
    property int gap: OrviaCardMetrics.contentGapOf(901)
    property string badge: AppImages.sourceBadge("qobuz")
}
)");
        QVERIFY2(root, qPrintable(fixture.errors()));
        QCOMPARE(root->property("brand").value<QColor>(), QColor(0xB1, 0x86, 0x58));
        QCOMPARE(root->property("divider").value<QColor>(), QColor(0x33, 0x33, 0x33));
        QCOMPARE(root->property("dialogSurface").value<QColor>(), QColor(0x1C, 0x1C, 0x1E));
        // The design's 20 at the app's text scale of 1.2.
        const QFont title = root->property("title").value<QFont>();
        QCOMPARE(title.family(), AppTextStyle::fontFamily);
        QCOMPARE(title.pixelSize(), 24);
        QCOMPARE(title.weight(), 700);
        // lineHeight() takes the design's size and scales it itself: 20 * 1.2 * 1.3 = 31.2.
        QCOMPARE(root->property("line").toReal(), 24 * 1.3);
        QCOMPARE(root->property("gap").toInt(), 90);
        QCOMPARE(root->property("badge").toString(), u"assets/images/png/home_qobuz.png"_s);
    }

    // Each metrics group of the kit reaches QML whole: every size reads there as in C++ (an
    // unregistered group or member reads as undefined), and none is 0, which the QML writes as
    // a literal, so a 0 here is a size whose initialiser was forgotten. A group's colours read
    // there as in C++ too, and none is left invalid.
    void everyMetricReachesQmlWhole()
    {
        const Theme theme;
        const QMetaObject &meta = Theme::staticMetaObject;
        QStringList names;
        QList<qreal> sizes;
        QStringList colourNames;
        QList<QColor> colours;
        // Starts after the inherited properties, so QObject's objectName is not taken for one of
        // the theme's.
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QMetaProperty group = meta.property(i);
            // Plain values such as the brand colour are passed over; only the grouped ones are
            // gadgets.
            if (!(group.metaType().flags() & QMetaType::IsGadget))
                continue;
            // Holds the copy of the group that the inner loop reads through a raw pointer, so it
            // has to live until that loop ends.
            const QVariant value = group.read(&theme);
            const QMetaObject *gadget = group.metaType().metaObject();
            for (int j = gadget->propertyOffset(); j < gadget->propertyCount(); ++j) {
                const QMetaProperty member = gadget->property(j);
                const QString name = u"Theme.%1.%2"_s.arg(
                    QLatin1StringView(group.name()), QLatin1StringView(member.name()));
                const QVariant read = member.readOnGadget(value.constData());
                // Whatever is not a colour is taken for a number. A member that cannot be
                // converted to one becomes 0 and fails the size check below.
                if (member.metaType() == QMetaType::fromType<QColor>()) {
                    colourNames << name;
                    colours << read.value<QColor>();
                } else {
                    names << name;
                    sizes << read.toReal();
                }
            }
        }
        // Without this, a walk that found no group would compare two empty lists and pass.
        QVERIFY(!names.isEmpty());
        QmlFixture fixture;
        // Writes the names into two JavaScript arrays in the order they were collected, so entry k
        // read from QML belongs to entry k of the C++ lists.
        QQuickItem *root = fixture.load("import QtQuick\nimport Ui.Kit\nItem {\n"
                                        "    property var sizes: ["
            + names.join(u", "_s).toUtf8() + "]\n    property var colours: ["
            + colourNames.join(u", "_s).toUtf8() + "]\n}\n");
        QVERIFY2(root, qPrintable(fixture.errors()));
        const QVariantList read = root->property("sizes").toList();
        // Guards the indexing below. A missing member does not show here, since undefined still
        // takes up its place in the array.
        QCOMPARE(read.size(), sizes.size());
        for (qsizetype k = 0; k < read.size(); ++k) {
            // Looks at the C++ value, so a forgotten initialiser is reported as such and not as a
            // difference between the two sides.
            QVERIFY2(sizes.at(k) > 0, qPrintable(names.at(k) + u" is 0"_s));
            // An undefined entry arrives as a QVariant without a type. The type is checked apart
            // from the number because toReal() would quietly make 0 of it. The plain == holds
            // because a JavaScript number is a double and carries the value over unchanged.
            QVERIFY2(read.at(k).metaType() != QMetaType() && read.at(k).toReal() == sizes.at(k),
                qPrintable(names.at(k) + u" reads "_s + read.at(k).toString()));
        }
        const QVariantList readColours = root->property("colours").toList();
        QCOMPARE(readColours.size(), colours.size());
        for (qsizetype k = 0; k < readColours.size(); ++k) {
            // Two invalid colours would compare equal, so validity is checked first.
            QVERIFY2(colours.at(k).isValid(), qPrintable(colourNames.at(k) + u" is invalid"_s));
            QVERIFY2(readColours.at(k).value<QColor>() == colours.at(k),
                qPrintable(colourNames.at(k) + u" reads "_s + readColours.at(k).toString()));
        }
    }

    // Every style and its line height grow by the one app-wide factor; display zoom (1.0)
    // gives the design's sizes back.
    void textStylesApplyTheTextScale_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<qreal>("lineHeight");
        // 14 * 1.2 = 16.8: the font takes whole pixels and gets 17, but the line height follows
        // the unrounded size, 16.8 * 1.3 = 21.84 and not 17 * 1.3 = 22.1.
        QTest::addRow("default 1.2") << TextStyles::DefaultTextScale << 17 << 16.8 * 1.3;
        QTest::addRow("display zoom") << 1.0 << 14 << 14 * 1.3;
    }

    void textStylesApplyTheTextScale()
    {
        QFETCH(qreal, scale);
        QFETCH(int, pixelSize);
        QFETCH(qreal, lineHeight);
        // A fresh object starts at the default, before any call to setTextScale().
        QCOMPARE(TextStyles().textScale(), TextStyles::DefaultTextScale);
        TextStyles styles;
        styles.setTextScale(scale);
        // A scale of 0 must be ignored and leave the one just set in force; if it were taken, the
        // sizes checked below would not come out.
        styles.setTextScale(0);
        for (const QFont &font : {styles.light(14), styles.regular(14), styles.medium(14),
                 styles.semiBold(14), styles.bold(14)})
            QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(styles.lineHeight(14), lineHeight);
        // Not rounded, unlike the font's pixel size: 16.8 at the default scale.
        QCOMPARE(styles.scaledSize(14), 14 * scale);
    }
};

ORVIA_TEST(ThemeTest)

} // namespace orvia::test
#include "theme_test.moc"

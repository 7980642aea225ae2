/*
 * Pins the table of device models: how a type string becomes a model, and which codes, icon grid,
 * picture, strategy and features follow from it. Models travel through the test tables as ints and
 * strategies as class names, so two helpers convert the real results before they are compared.
 * QTest runs a slot ending in _data first and then calls the slot of the same name once per row.
 * The other slots check the order of the model list and which models share one strategy object.
 */
#include "models/in_out_device_strategy.h"
#include "models/orvia_device_model.h"
#include "models/tk650_strategy.h"
#include "test_registry.h"

#include <QTest>

#include <typeinfo>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// -1 stands for "no model" in the tables.
int modelOrNone(std::optional<OrviaDeviceModel> model)
{
    // Model values start at 0, as allModelsAreListedInEnumOrder checks, so -1 cannot be mistaken
    // for one.
    return model ? int(*model) : -1;
}

// Names the class of the object behind the pointer, so that a failed compare prints two names
// rather than two addresses. A new strategy class needs a branch here, placed before that of any
// listed class it derives from.
QString strategyClass(const InOutDeviceStrategy *strategy)
{
    // Null has to be handled first: typeid on a dereferenced null pointer at the end would throw
    // std::bad_typeid.
    if (!strategy)
        return u"none"_s;
    // The most derived class first: Tk721a is a Tk720, Tk331 a Tk330.
    if (dynamic_cast<const Tk721aStrategy *>(strategy))
        return u"Tk721aStrategy"_s;
    // A Tk721a object would pass this cast as well; with the two branches swapped, the tk721a row
    // would read Tk720Strategy.
    if (dynamic_cast<const Tk720Strategy *>(strategy))
        return u"Tk720Strategy"_s;
    if (dynamic_cast<const Tk331Strategy *>(strategy))
        return u"Tk331Strategy"_s;
    if (dynamic_cast<const Tk330Strategy *>(strategy))
        return u"Tk330Strategy"_s;
    if (dynamic_cast<const Tk450Strategy *>(strategy))
        return u"Tk450Strategy"_s;
    if (dynamic_cast<const TC7400Strategy *>(strategy))
        return u"TC7400Strategy"_s;
    if (dynamic_cast<const TE3404Strategy *>(strategy))
        return u"TE3404Strategy"_s;
    if (dynamic_cast<const Tk310Strategy *>(strategy))
        return u"Tk310Strategy"_s;
    if (dynamic_cast<const Tk410Strategy *>(strategy))
        return u"Tk410Strategy"_s;
    if (dynamic_cast<const Tk650Strategy *>(strategy))
        return u"Tk650Strategy"_s;
    // Gives the dynamic type in the compiler's own spelling, so a strategy without a branch fails
    // its row with a hint of what it was.
    return QString::fromLatin1(typeid(*strategy).name());
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

class OrviaDeviceModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row per model, 14 in all. The rows are written by hand and not taken from
    // allOrviaDeviceModels(), so a new model needs its row added here.
    void everyModelAnswersItsRow_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("gridCode");
        QTest::addColumn<QString>("strategy");
        QTest::addColumn<QString>(
            "offers"); // e = equaliser, h = hardware equaliser, s = source volume

        using M = OrviaDeviceModel;
        QTest::addRow("tk720") << int(M::tk720) << u"TK720"_s << u"TK720"_s << u"Tk720Strategy"_s
                               << u"e s"_s;
        QTest::addRow("tk721a") << int(M::tk721a) << u"TK721A"_s << u"TK721A"_s
                                << u"Tk721aStrategy"_s << u"e h"_s;
        QTest::addRow("tk450") << int(M::tk450) << u"TK450"_s << u"TK450"_s << u"Tk450Strategy"_s
                               << u"e s"_s;
        QTest::addRow("tk450a") << int(M::tk450a) << u"TK450A"_s << u"TK450A"_s
                                << u"Tk450Strategy"_s << u"e s"_s;
        QTest::addRow("tk650") << int(M::tk650) << u"TK650"_s << u"TK650"_s << u"Tk650Strategy"_s
                               << u"e s"_s;
        QTest::addRow("tg7400") << int(M::tg7400) << u"TG7400"_s << u"TG7400"_s
                                << u"TE3404Strategy"_s << u""_s;
        // Has a code of its own but the icon grid of the tg7400, as do the tc7400 and te3404
        // below.
        QTest::addRow("th3404") << int(M::th3404) << u"TH3404"_s << u"TG7400"_s
                                << u"TE3404Strategy"_s << u""_s;
        QTest::addRow("tc7400") << int(M::tc7400) << u"TC7400"_s << u"TG7400"_s
                                << u"TC7400Strategy"_s << u""_s;
        QTest::addRow("te3404") << int(M::te3404) << u"TE3404"_s << u"TG7400"_s
                                << u"TE3404Strategy"_s << u""_s;
        QTest::addRow("tk410") << int(M::tk410) << u"TK410"_s << u"TK410"_s << u"Tk410Strategy"_s
                               << u"e"_s;
        QTest::addRow("tk310") << int(M::tk310) << u"TK310"_s << u"TK310"_s << u"Tk310Strategy"_s
                               << u""_s;
        QTest::addRow("tk330") << int(M::tk330) << u"TK330"_s << u"TK330"_s << u"Tk330Strategy"_s
                               << u"s"_s;
        QTest::addRow("tk330b") << int(M::tk330b) << u"TK330B"_s << u"TK330B"_s
                                << u"Tk330Strategy"_s << u"s"_s;
        QTest::addRow("tk331") << int(M::tk331) << u"TK331"_s << u"TK331"_s << u"Tk331Strategy"_s
                               << u"s"_s;
    }

    void everyModelAnswersItsRow()
    {
        QFETCH(int, model);
        QFETCH(QString, code);
        QFETCH(QString, gridCode);
        QFETCH(QString, strategy);
        QFETCH(QString, offers);

        const auto value = OrviaDeviceModel(model);
        // Code to model here and model to code on the next line: for these spellings the two
        // functions must undo each other.
        QCOMPARE(modelOrNone(orviaDeviceModelFromConnectionType(code)), model);
        QCOMPARE(modelCode(value), code);
        QCOMPARE(iconGridCode(value), gridCode);
        // A grid code is of use only if a grid is found under it, so a code without one fails even
        // when the text matched.
        QVERIFY(iconGridFor(iconGridCode(value)));
        QCOMPARE(strategyClass(strategyFor(value)), strategy);
        // The picture name follows from the code: TK720 gives inout_device_tk720.png. Only the
        // tk410 has the longer ending, inout_device_tk410_desktop.png.
        QCOMPARE(devicePicture(value),
            u"inout_device_"_s + code.toLower()
                + (value == OrviaDeviceModel::tk410 ? u"_desktop.png"_s : u".png"_s));

        // Collected in the order e, h, s with one blank between them, so the table must write "e
        // s" and not "s e".
        QStringList offered;
        if (hasEqualizer(value))
            offered.append(u"e"_s);
        if (hasHardwareEqualizer(value))
            offered.append(u"h"_s);
        if (hasSourceVolumeSettings(value))
            offered.append(u"s"_s);
        QCOMPARE(offered.join(u' '), offers);
    }

    // Position and enum value must agree, so the values run from 0 to 13 without a gap. A new
    // model changes the count as well.
    void allModelsAreListedInEnumOrder()
    {
        const QList<OrviaDeviceModel> &all = allOrviaDeviceModels();
        QCOMPARE(all.size(), 14);
        for (qsizetype i = 0; i < all.size(); ++i)
            QCOMPARE(int(all.at(i)), int(i));
    }

    void typeStringsAreNormalisedThenMatchedExactly_data()
    {
        // An optional column keeps an absent type apart from one that is present but empty; both
        // end as no model.
        QTest::addColumn<std::optional<QString>>("type");
        QTest::addColumn<int>("model");

        QTest::addRow("lower case with blanks")
            << std::optional(u"  tk720 \t"_s) << int(OrviaDeviceModel::tk720);
        // The one alias: TK721 has no entry of its own in the model table, yet it is accepted. It
        // is a full match, not a prefix match, as the TK72 row shows.
        QTest::addRow("TK721 is the tk721a")
            << std::optional(u"TK721"_s) << int(OrviaDeviceModel::tk721a);
        QTest::addRow("tk721a in lower case")
            << std::optional(u"tk721a"_s) << int(OrviaDeviceModel::tk721a);
        QTest::addRow("tk330b") << std::optional(u"Tk330b"_s) << int(OrviaDeviceModel::tk330b);
        QTest::addRow("absent") << std::optional<QString>() << -1;
        QTest::addRow("empty") << std::optional(QString()) << -1;
        QTest::addRow("blank") << std::optional(u"   "_s) << -1;
        QTest::addRow("trailing letter") << std::optional(u"TK720A"_s) << -1;
        // Blanks are cut at the ends only; one inside the text stays and spoils the match.
        QTest::addRow("inner blank") << std::optional(u"TK 720"_s) << -1;
        QTest::addRow("a prefix") << std::optional(u"TK72"_s) << -1;
        QTest::addRow("another maker model") << std::optional(u"TK330T"_s) << -1;
        QTest::addRow("unlisted model") << std::optional(u"TK510"_s) << -1;
        QTest::addRow("amplifier") << std::optional(u"AMP"_s) << -1;
    }

    void typeStringsAreNormalisedThenMatchedExactly()
    {
        QFETCH(std::optional<QString>, type);
        QFETCH(int, model);
        const auto found = orviaDeviceModelFromConnectionType(type);
        QCOMPARE(modelOrNone(found), model);
        // What callers derive from no model: no strategy, no grid, no feature.
        if (!found) {
            // The optional itself is passed on, so a caller may hand over a failed lookup without
            // testing it first.
            QCOMPARE(strategyFor(found), nullptr);
            QVERIFY(!hasEqualizer(found));
            QVERIFY(!hasHardwareEqualizer(found));
            QVERIFY(!hasSourceVolumeSettings(found));
        }
    }

    // Compares pointers, not contents: models that behave alike must get the very same object, and
    // repeated calls must return it again.
    void strategiesAreSharedInstances()
    {
        using M = OrviaDeviceModel;
        QCOMPARE(strategyFor(M::tk330), strategyFor(M::tk330b));
        QCOMPARE(strategyFor(M::tk450), strategyFor(M::tk450a));
        QCOMPARE(strategyFor(M::tg7400), strategyFor(M::te3404));
        QCOMPARE(strategyFor(M::th3404), strategyFor(M::te3404));
        QVERIFY(strategyFor(M::tc7400) != strategyFor(M::te3404));
        QVERIFY(strategyFor(M::tk331) != strategyFor(M::tk330));
        QCOMPARE(strategyFor(M::tk720), strategyFor(M::tk720));

        // Both are cast to Tk330Strategy, which works for the tk331 because its class derives from
        // that one.
        const auto *tk330 = dynamic_cast<const Tk330Strategy *>(strategyFor(M::tk330));
        const auto *tk331 = dynamic_cast<const Tk330Strategy *>(strategyFor(M::tk331));
        // QVERIFY leaves the slot on failure, which keeps the two calls below from going through a
        // null pointer.
        QVERIFY(tk330 && tk331);
        QVERIFY(tk330->alwaysConfirmHdmi());
        QVERIFY(!tk331->alwaysConfirmHdmi());
    }
};

} // namespace orvia::test

using orvia::test::OrviaDeviceModelTest;
// The using line above lets the macro take the plain class name. The .moc include has to follow
// because a class with Q_OBJECT is defined in this .cpp file.
ORVIA_TEST(OrviaDeviceModelTest)
#include "orvia_device_model_test.moc"

/*
 * Checks the icon grids that iconGridFor returns for a model code, as pure data with no window
 * involved. Most tests walk the grids of the codes in gridCodes, section by section and row by
 * row, and compare the items with the device model, the setting tables or fixed expectations. The
 * others look up single codes, and pick out icons by position or by label. Nothing is shared
 * between tests except the constant code list, so they do not depend on running order.
 */
#include "models/in_out_icon.h"
#include "models/in_out_setting_tables.h"
#include "models/orvia_device_model.h"
#include "test_registry.h"

#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// The loops over grids cover just these codes, so a model given a new grid has to be added here to
// be checked. The list is built on the first call and then returned by reference.
const QStringList &gridCodes()
{
    static const QStringList codes = {
        u"TK720"_s,
        u"TK721A"_s,
        u"TK721"_s,
        u"TK450"_s,
        u"TK450A"_s,
        u"TK330"_s,
        u"TK330B"_s,
        u"TK331"_s,
        u"TK650"_s,
        u"TK310"_s,
        u"TG7400"_s,
        u"TH3404"_s,
        u"TE3404"_s,
        u"TC7400"_s,
        u"TK410"_s,
    };
    return codes;
}

// Flattens a grid in section, row, then item order. The items are copied, so the result stays
// valid after the grid is gone.
QList<InOutIconItem> itemsOf(const InOutIconGrid &grid)
{
    QList<InOutIconItem> items;
    for (const auto &section : grid) {
        for (const auto &row : section.rows)
            items.append(row);
    }
    return items;
}

// Matches the whole label, case included, and returns every hit rather than the first, so that a
// caller can notice a missing or repeated label.
QList<InOutIconItem> labelled(const InOutIconGrid &grid, const QString &label)
{
    QList<InOutIconItem> found;
    for (const auto &item : itemsOf(grid)) {
        if (item.label == label)
            found.append(item);
    }
    return found;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. A failed QVERIFY2 or QCOMPARE returns from the slot, so the loops stop at the first
// bad entry; the message carries the code, label or key to find it by.
class InOutIconTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gridsExistForTheirCodesOnly()
    {
        for (const QString &code : gridCodes())
            QVERIFY2(iconGridFor(code), qPrintable(code));
        // The lookup has to be exact: an empty code, lower case, an extra suffix and a leading
        // space must all find nothing, as must a code with no grid.
        for (const QString &code : {u""_s, u"tk720"_s, u"TK720A"_s, u"TK510"_s, u" TK720"_s})
            QVERIFY2(!iconGridFor(code), qPrintable(code));
    }

    void codesSharingAGridDifferOnlyInTheDevicePicture_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sharedWith");

        // The last three rows all compare with TG7400, so together they also show that those three
        // grids equal one another apart from the picture.
        QTest::addRow("TK721") << u"TK721"_s << u"TK721A"_s;
        QTest::addRow("TK450A") << u"TK450A"_s << u"TK450"_s;
        QTest::addRow("TK330B") << u"TK330B"_s << u"TK330"_s;
        QTest::addRow("TH3404") << u"TH3404"_s << u"TG7400"_s;
        QTest::addRow("TE3404") << u"TE3404"_s << u"TG7400"_s;
        QTest::addRow("TC7400") << u"TC7400"_s << u"TG7400"_s;
    }

    void codesSharingAGridDifferOnlyInTheDevicePicture()
    {
        QFETCH(QString, code);
        QFETCH(QString, sharedWith);
        // A modifiable copy, because its device picture is replaced below. The test relies on the
        // device being the first item of the first row of the first section.
        InOutIconGrid grid = *iconGridFor(code);
        const InOutIconGrid shared = *iconGridFor(sharedWith);
        QCOMPARE(grid.size(), shared.size());
        // Put the other grid's device picture in and the two must be equal.
        InOutIconItem &device = grid[0].rows[0][0];
        QVERIFY(device.isDevice);
        const auto model = orviaDeviceModelFromConnectionType(code);
        QVERIFY(model);
        // This has to come before the picture is overwritten; afterwards the code's own picture
        // could no longer be checked.
        QCOMPARE(device.image, devicePicture(*model));
        device.image = shared.at(0).rows.at(0).at(0).image;
        QCOMPARE(grid, shared);
    }

    // A typo in a file name would show an empty icon; every picture is one the artwork has.
    void everyPictureIsAKnownFile()
    {
        // Names are compared as strings and no file is opened, so a picture newly used in a grid
        // must be added here too.
        QSet<QString> known = {
            u"inout_aes_in2.png"_s,
            u"inout_aes_out2.png"_s,
            u"inout_aesebu_in.png"_s,
            u"inout_aesebu_out.png"_s,
            u"inout_amp_out2.png"_s,
            u"inout_amp_out2_web.png"_s,
            u"inout_balanced.png"_s,
            u"inout_bt_in.png"_s,
            u"inout_coax2.png"_s,
            u"inout_earc_in.png"_s,
            u"inout_ext_in2.png"_s,
            u"inout_ext_osc2.png"_s,
            u"inout_hdmi_in2_web.png"_s,
            u"inout_hdmi_out2.png"_s,
            u"inout_i2s_2_out2.png"_s,
            u"inout_i2s_a2.png"_s,
            u"inout_i2s_b2.png"_s,
            u"inout_line_in2.png"_s,
            u"inout_line_in2_web.png"_s,
            u"inout_opt_in2_web.png"_s,
            u"inout_speak2.png"_s,
            u"inout_unbal2.png"_s,
            u"inout_usb_in2.png"_s,
            u"inout_usb_out2.png"_s,
            u"inout_usb_out2_web.png"_s,
            u"inout_usbfiber_out2.png"_s,
            u"inout_xlr.png"_s,
            u"Clip_path_group.png"_s,
            // The shared and styled pictures, named after the model whose design they follow.
            u"inout_opt_tk720.png"_s,
            u"inout_line_tk720.png"_s,
            u"inout_coax_tk720.png"_s,
            u"inout_coax_tk450.png"_s,
            u"inout_coax_tk650.png"_s,
            u"inout_opt_tk650.png"_s,
            u"inout_unbal_tk720.png"_s,
        };
        // Device pictures come from devicePicture instead of being listed by hand, so a new model
        // needs no new entry.
        for (const auto model : allOrviaDeviceModels())
            known.insert(devicePicture(model));
        for (const QString &code : gridCodes()) {
            for (const auto &item : itemsOf(*iconGridFor(code)))
                QVERIFY2(known.contains(item.image), qPrintable(code + u": "_s + item.image));
        }
    }

    // The gears open the setting tables by model code and key; a key the tables do not know
    // would open an empty page. The TG7400 family has no output settings at all.
    void everyGearOpensRowsOfItsModel()
    {
        const QStringList withoutOutputSettings
            = {u"TG7400"_s, u"TH3404"_s, u"TE3404"_s, u"TC7400"_s};
        for (const QString &code : gridCodes()) {
            for (const auto &section : *iconGridFor(code)) {
                // Input rows are looked up by code alone, while output rows also need a key, which
                // may sit on the section or on a single item.
                if (section.hasSubSetting && section.entity == InOutEntity::input)
                    QVERIFY2(!inputSettingRowsFor(code).isEmpty(), qPrintable(code));
                QStringList keys;
                if (section.subSettingKey)
                    keys.append(*section.subSettingKey);
                for (const auto &row : section.rows) {
                    for (const auto &item : row) {
                        // An item whose gear is hidden cannot open a page, so its key is left out.
                        if (item.subSettingKey && !item.hideSubSetting)
                            keys.append(*item.subSettingKey);
                    }
                }
                for (const QString &key : keys) {
                    const bool rows = !outputSettingRowsFor(code, key).isEmpty();
                    // The two sides must differ. For TK720 the list does not contain the code, so
                    // rows must be true; for TG7400 it does, so rows must be false and a key that
                    // finds rows fails the test.
                    QVERIFY2(rows != withoutOutputSettings.contains(code),
                        qPrintable(code + u" "_s + key));
                }
            }
        }
    }

    // The press rules need these codes: an input selects an input or a clock, an output stands
    // for an output, and an internal-DAC output switches an entry unless it is an I2S mode or
    // the tk650's headphone output.
    void everyIconCarriesTheCodesItsTapNeeds()
    {
        for (const QString &code : gridCodes()) {
            for (const auto &section : *iconGridFor(code)) {
                for (const auto &row : section.rows) {
                    for (const auto &item : row) {
                        const QString where = code + u": "_s + item.label;
                        // Device pictures are not exempt here: they too must match their section
                        // and carry the codes checked below.
                        QCOMPARE(item.entity, section.entity);
                        if (item.entity == InOutEntity::input) {
                            // Either code is enough, since an input icon may select a clock
                            // instead of a source. The output checks below do not apply to inputs.
                            QVERIFY2(item.funcMode || item.clockMode, qPrintable(where));
                            continue;
                        }
                        QVERIFY2(item.outputMode, qPrintable(where));
                        // Output mode 4 is the internal-DAC case, the one where an entry index is
                        // required.
                        if (item.outputMode == 4 && !item.isI2s && !item.isHeadphoneOutput)
                            QVERIFY2(item.internalIndex, qPrintable(where));
                    }
                }
            }
        }
    }

    void outputsThatShareAnEntrySwitchTogether_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("internalIndex");

        QTest::addRow("tk720 pre-amp")
            << u"TK720"_s << QStringList{u"PREAMP R"_s, u"PREAMP L"_s} << 2;
        // All four labels must carry entry 6, so the balanced and unbalanced sides switch as one.
        // Label order does not matter, as each is looked up separately.
        QTest::addRow("tk330 analogue")
            << u"TK330"_s
            << QStringList{u"UNBALANCED R"_s, u"UNBALANCED L"_s, u"BALANCED R"_s, u"BALANCED L"_s}
            << 6;
        QTest::addRow("tk650 analogue")
            << u"TK650"_s
            << QStringList{u"UNBALANCED L"_s, u"UNBALANCED R"_s, u"BALANCED L"_s, u"BALANCED R"_s}
            << 2;
    }

    void outputsThatShareAnEntrySwitchTogether()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, labels);
        QFETCH(int, internalIndex);
        const InOutIconGrid grid = *iconGridFor(code);
        for (const QString &label : labels) {
            const auto items = labelled(grid, label);
            // Exactly one match is required before at(0) is used, which would assert on an empty
            // list; a duplicate label fails here as well.
            QCOMPARE(items.size(), 1);
            QCOMPARE(items.at(0).internalIndex, std::optional(internalIndex));
        }
    }

    void theTk410GridUsesTheWebPictures()
    {
        for (const auto &item : itemsOf(*iconGridFor(u"TK410"_s))) {
            // The device item is skipped because its name comes from devicePicture and need not
            // follow the _web ending.
            if (!item.isDevice)
                QVERIFY2(item.image.endsWith(u"_web.png"_s), qPrintable(item.image));
        }
    }

    void sizesDefaultByKind()
    {
        const InOutIconGrid grid = *iconGridFor(u"TK720"_s);
        const InOutIconItem device = grid.at(0).rows.at(0).at(0);
        QCOMPARE(device.drawnWidth(), 225.0);
        QCOMPARE(device.drawnHeight(), 80.0);
        // Taken by position, the first item of the second section, so reordering the TK720 grid
        // changes which icon is measured here.
        const InOutIconItem optical = grid.at(1).rows.at(0).at(0);
        QCOMPARE(optical.drawnWidth(), 75.0);
        QCOMPARE(optical.drawnHeight(), 56.0);
        const InOutIconItem speaker = labelled(grid, u"SPEAKER OUT"_s).at(0);
        QCOMPARE(speaker.drawnWidth(), 140.0);
        QCOMPARE(speaker.drawnHeight(), 186.0);
        // Also a device picture, yet larger than the 225 by 80 of the TK720, so the size cannot be
        // one constant for all devices.
        const InOutIconItem tk410Device = iconGridFor(u"TK410"_s)->at(0).rows.at(0).at(0);
        QCOMPARE(tk410Device.drawnWidth(), 330.0);
        QCOMPARE(tk410Device.drawnHeight(), 120.0);
    }
};

} // namespace orvia::test

using orvia::test::InOutIconTest;
// The using line above lets the macro take the class name unqualified. The moc include has to
// follow the class, because Q_OBJECT is used in a source file and the generated code needs the
// full definition.
ORVIA_TEST(InOutIconTest)
#include "in_out_icon_test.moc"

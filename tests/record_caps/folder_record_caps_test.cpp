/*
 * Checks that names from streamers, shares and media servers are shortened and stripped of
 * direction controls as records are read, while what has to be sent back keeps its full text. The
 * name tests share the rows of addDeviceNameRows(), which pair a raw name with the one to be
 * shown, and feed them through the different readers. The paths beside those names are compared
 * with the raw text. The last test covers the limit on how many listed folders are kept.
 */
#include "core/capped_text.h"
#include "data/discovery/dlna_browse_client.h"
#include "models/radio_records.h"
#include "name_rows.h"
#include "sources/folder/folder_parts.h"
#include "sources/folder/smb_shares.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

using namespace name_rows;

// The names streamers, shares and media servers send are cut and made harmless where their
// records are read; the paths that go back to them stay whole.
class FolderRecordCapsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyDirectionControlIsDropped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // A right-to-left letter is text, not a control, so it has to stay.
        QTest::addRow("none") << u"a\u05d0b"_s << u"a\u05d0b"_s;
        QTest::addRow("embeddings and overrides")
            << u"\u202Aa\u202Bb\u202Cc\u202Dd\u202Ee"_s << u"abcde"_s;
        QTest::addRow("isolates") << u"\u2066a\u2067b\u2068c\u2069"_s << u"abc"_s;
        QTest::addRow("marks") << u"\u200Ea\u200Fb\u061Cc"_s << u"abc"_s;
        QTest::addRow("only controls") << u"\u202E\u202E"_s << QString();
    }
    void everyDirectionControlIsDropped()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(cappedText(text), expected);
    }

    void radioNamesAreCut_data() { addDeviceNameRows(); }
    void radioNamesAreCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // The same raw name goes into each text field, so a field that was read without the cut
        // would fail for the rows where the two differ.
        const RadioChItem item = RadioChItem::fromJson(
            Json{{"radio_key", "k1"}, {"radio_nm", text(name)}, {"country", text(name)}});
        QCOMPARE(item.name(), expected);
        QCOMPARE(item.country(), expected);
        const RadioChannel channel = RadioChannel::fromJson(Json{{"id", 1}, {"title", text(name)},
            {"genres", Json::array({{{"id", 2}, {"name", text(name)}}})}});
        QCOMPARE(channel.title, expected);
        QCOMPARE(channel.genres, QStringList{expected});
        QCOMPARE(RadioCategory::fromJson(Json{{"id", "c"}, {"name", text(name)}}).name, expected);
    }

    // A station kept under its shown name is sent back to the streamer under its own.
    void theStreamerGetsItsOwnStationNameBack()
    {
        // The control at the end is one that shown names lose, so getting the exact text back
        // proves that the record keeps the streamer's own name beside the shown one.
        const std::string own = text(QString(4096, u'y') + u"\u202E"_s);
        const RadioChItem item
            = RadioChItem::fromJson(Json{{"radio_key", "k1"}, {"radio_nm", own}});
        QCOMPARE(item.toDeviceJson().at("radio_nm").get<std::string>(), own);
    }

    void mediaServerNamesAreCut_data() { addDeviceNameRows(); }
    void mediaServerNamesAreCut()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // The names go into XML, where a "<" or "&" would break the document. The parser turns the
        // escapes back, so the raw name is what gets cut.
        const QString escaped = name.toHtmlEscaped();
        const QList<DlnaEntry> entries = parseDidlLite(
            uR"(<DIDL-Lite xmlns="urn:schemas-upnp-org:metadata-1-0/DIDL-Lite/" )"_s
            + uR"(xmlns:dc="http://purl.org/dc/elements/1.1/" )"_s
            + uR"(xmlns:upnp="urn:schemas-upnp-org:metadata-1-0/upnp/">)"_s
            + uR"(<container id="c1"><dc:title>)"_s + escaped + u"</dc:title></container>"_s
            + uR"(<item id="i1"><dc:title>)"_s + escaped + u"</dc:title><upnp:album>"_s + escaped
            + u"</upnp:album><dc:creator>"_s + escaped + u"</dc:creator></item></DIDL-Lite>"_s);
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries.at(0).title, expected);
        QCOMPARE(entries.at(1).title, expected);
        // Album and artist are optional, so the expected name is wrapped to match; the artist is
        // read from dc:creator.
        QCOMPARE(entries.at(1).album, std::optional(expected));
        QCOMPARE(entries.at(1).artist, std::optional(expected));
    }

    void shareNamesAreCutAndPathsKept_data() { addDeviceNameRows(); }
    void shareNamesAreCutAndPathsKept()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        const SmbLevel shares = SmbLevel::shares({{.name = name}});
        QCOMPARE(shares.size(), 1);
        QCOMPARE(shares.first().name, expected);
        // The path is built from the raw name. A path made from the shown one would no longer lead
        // to the share when the two differ.
        QCOMPARE(shares.first().path, u'/' + name);
        const SmbLevel entries
            = SmbLevel::folder({{.name = name, .isDirectory = true}}, u"Music"_s, u"Jazz"_s, {});
        QCOMPARE(entries.size(), 1);
        QCOMPARE(entries.first().name, expected);
        QCOMPARE(entries.first().path, u"/Music/Jazz/"_s + name);

        // An entry marked isServer becomes a share, and the one without that mark is listed as a
        // USB device.
        const NetworkFolders listed = FolderShares::readNetworkFolders(Json{{"externalArr",
            Json::array({{{"name", text(name)}, {"path", text(name)}, {"ip", "10.0.0.2"},
                             {"isServer", true}},
                {{"name", text(name)}, {"path", "/mnt/usb1"}}})}});
        QCOMPARE(listed.shares.size(), 1);
        QCOMPARE(listed.shares.first().name, expected);
        QCOMPARE(listed.shares.first().path, name);
        QCOMPARE(listed.usbDevices.size(), 1);
        QCOMPARE(listed.usbDevices.first().name, expected);
    }

    // A share list longer than is kept: the first ones are kept, the rest only counted.
    void aLongShareListIsCut()
    {
        Json list = Json::array();
        const qsizetype total = FolderShares::MaxListedFolders + 25;
        for (qsizetype i = 0; i < total; ++i) {
            // Even numbers become shares and odd ones USB devices, which puts both kinds under the
            // limit. The remainder of 250 keeps the last part of the address within 0 to 249.
            list.push_back({{"name", "s" + std::to_string(i)}, {"path", "Music/"},
                {"ip", "10.0.0." + std::to_string(i % 250)}, {"isServer", i % 2 == 0}});
        }
        const NetworkFolders listed = FolderShares::readNetworkFolders(Json{{"externalArr", list}});
        // The limit holds for the two lists together, not for each; the 25 over it are just
        // counted.
        QCOMPARE(listed.shares.size() + listed.usbDevices.size(), FolderShares::MaxListedFolders);
        QCOMPARE(listed.omitted, 25);
        QCOMPARE(listed.shares.first().name, u"s0"_s);
        // The last entry kept is number MaxListedFolders - 1, which is a USB device as long as the
        // limit is even. An odd limit would make it a share, and this check would have to change.
        QCOMPARE(listed.usbDevices.last().name,
            u"s"_s + QString::number(FolderShares::MaxListedFolders - 1));
        // A folder list of the wrong type is an error, while an empty array in place of the whole
        // reply reads as no shares.
        QVERIFY_THROWS_EXCEPTION(
            std::exception, (void)FolderShares::readNetworkFolders(Json{{"externalArr", "none"}}));
        QVERIFY(FolderShares::readNetworkFolders(Json::array()).shares.isEmpty());
    }
};

} // namespace orvia::test

using orvia::test::FolderRecordCapsTest;
ORVIA_TEST(FolderRecordCapsTest)
#include "folder_record_caps_test.moc"

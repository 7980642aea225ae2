/*
 * Checks the value functions behind the channel editor and the category rows directly, with no
 * cloud, rig or event loop. Most tests are QTest tables: a _data slot fills the columns, and the
 * slot of the same name runs once per row and reads them with QFETCH by exact column name and
 * type. The picture and save tests share one stored channel, so the numbers 41 and 900 in their
 * expectations come from it.
 */
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_channel_edit_rules.h"
#include "orvia_one/features/orvia_radio/bloc/vuruz_irido_screen_rules.h"
#include "test_registry.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// Has a picture address and a file id but no genre, region or language, so an id of those kinds in
// a save event can only come from the editor's input.
RadioChannel storedChannel()
{
    RadioChannel channel;
    channel.channelId = 41;
    channel.title = u"Mine"_s;
    channel.url = u"https://stream.invalid/mine"_s;
    channel.imageUrl = u"https://img.invalid/41.png"_s;
    channel.fileId = 900;
    return channel;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The rules of the VuruzIrido list rows and of the channel editor.
class VuruzIridoEditRulesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A language row opens its channels; a region row inside a country its channels; a
    // top-level region row its country.
    void categoryRowTargets_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("location");
        // The key under which the row's id has to arrive in the target's extra map; it differs
        // even between the two region rows.
        QTest::addColumn<QString>("filterKey");
        QTest::addRow("language") << u"language"_s << QString() << u"/vuruzirido/all"_s
                                  << u"languageId"_s;
        // Only the parent differs from the country row below: with KR as parent the region opens
        // its channels, with an empty parent the same kind opens a country page.
        QTest::addRow("region in a country")
            << u"region"_s << u"KR"_s << u"/vuruzirido/all"_s << u"regionId"_s;
        QTest::addRow("country") << u"region"_s << QString() << u"/vuruzirido/country"_s
                                 << u"countryId"_s;
    }
    void categoryRowTargets()
    {
        QFETCH(QString, kind);
        QFETCH(QString, parent);
        QFETCH(QString, location);
        QFETCH(QString, filterKey);
        // The list is titled "List" and the row "Row", so the title check further down tells which
        // of the two names is handed on: the row's.
        const VuruzIridoRoute target
            = vuruzIridoCategoryTarget({.kind = kind, .parentId = parent, .title = u"List"_s},
                {.id = u"77"_s, .name = u"Row"_s, .imageUrl = {}, .type = {}});
        QCOMPARE(target.location, location);
        const QVariantMap extra = target.extra.toMap();
        QCOMPARE(extra.value(filterKey).toString(), u"77"_s);
        QCOMPARE(extra.value(u"title"_s).toString(), u"Row"_s);
        // Only the channel list page reads its extra through VuruzIridoAllExtra. Coming from a
        // category row it must carry a filter and no section key.
        if (location == u"/vuruzirido/all"_s) {
            const VuruzIridoAllExtra all = VuruzIridoAllExtra::fromVariant(target.extra);
            QVERIFY(all.filter);
            QVERIFY(!all.sectionKey);
        }
    }

    // Name and address are trimmed; the scheme is looked for anywhere, case-sensitively.
    void theInputChecks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        // An empty problem means the input passes; otherwise it is the text key of the message to
        // show.
        QTest::addColumn<QString>("problem");
        QTest::addRow("fine") << u" Jazz "_s << u" https://a.invalid/s "_s << QString();
        // The address is fine here, so the blank name alone is enough to fail. The next row is the
        // reverse case.
        QTest::addRow("only spaces")
            << u"   "_s << u"https://a.invalid"_s << u"my_radio_channel_add_empty_fail"_s;
        QTest::addRow("no url") << u"Jazz"_s << u"  "_s << u"my_radio_channel_add_empty_fail"_s;
        QTest::addRow("capital scheme")
            << u"Jazz"_s << u"HTTPS://a.invalid"_s << u"radio_invaild_url_address"_s;
        QTest::addRow("no scheme")
            << u"Jazz"_s << u"a.invalid/s"_s << u"radio_invaild_url_address"_s;
        // Passes because the scheme need not stand at the start of the address.
        QTest::addRow("scheme after words")
            << u"Jazz"_s << u"listen at mms://a.invalid"_s << QString();
        QTest::addRow("http") << u"Jazz"_s << u"http://a.invalid"_s << QString();
    }
    void theInputChecks()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, problem);
        QCOMPARE(vuruzIridoChannelInputProblem(name, url), problem);
    }

    // What the save sends of the picture for each choice.
    void thePictureTable_data()
    {
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QStringList>("steps");
        // A plain qint64 column cannot be empty, so -1 stands for no file id and is turned into an
        // empty optional before the comparison.
        QTest::addColumn<qint64>("fileId"); // -1: none
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("remove");
        QTest::addRow("kept") << true << QStringList{} << qint64(900) << QByteArray() << false;
        QTest::addRow("new channel")
            << false << QStringList{} << qint64(-1) << QByteArray() << false;
        QTest::addRow("new picture")
            << true << QStringList{u"new"_s} << qint64(-1) << QByteArray("png") << false;
        QTest::addRow("default") << true << QStringList{u"default"_s} << qint64(-1) << QByteArray()
                                 << true;
        // The later choice wins: the new picture takes back the removal asked for by the default,
        // so bytes are sent and the remove flag is false.
        QTest::addRow("default then new") << true << QStringList{u"default"_s, u"new"_s}
                                          << qint64(-1) << QByteArray("png") << false;
    }
    void thePictureTable()
    {
        QFETCH(bool, editing);
        QFETCH(QStringList, steps);
        QFETCH(qint64, fileId);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, remove);
        const std::optional<RadioChannel> channel
            = editing ? std::optional(storedChannel()) : std::nullopt;
        // Each step returns a new picture value instead of changing the old one, so the result has
        // to be assigned back for the steps to build on each other.
        VuruzIridoEditPicture picture = VuruzIridoEditPicture::of(channel);
        for (const QString &step : steps) {
            picture = step == u"new"_s ? picture.withNew("png", u"/tmp/p.png"_s)
                                       : picture.withDefault();
        }
        const VuruzIridoPictureSend send = vuruzIridoPictureSend(picture, channel);
        QCOMPARE(send.fileId, fileId < 0 ? std::nullopt : std::optional(fileId));
        // Missing bytes and empty bytes compare equal here, so the rows without a picture do not
        // tell the two apart.
        QCOMPARE(send.imageBytes.value_or(QByteArray()), bytes);
        QCOMPARE(send.removeImage, remove);
        // For a row without steps the index is -1; QList::value then gives an empty string instead
        // of failing, and the check is skipped.
        if (steps.value(steps.size() - 1) == u"default"_s)
            QVERIFY(picture.imageUrl.isEmpty());
    }

    // Categories start from the channel's first id with its first name only; ids that are
    // not whole numbers send nothing.
    void theCategoriesOfTheSave()
    {
        // Both halves are needed: an id without a name gives no category, and neither does a name
        // without an id.
        QVERIFY(!vuruzIridoStartCategory(7, {}, u"genre"_s));
        QVERIFY(!vuruzIridoStartCategory(std::nullopt, {u"Jazz"_s}, u"genre"_s));
        const std::optional<RadioCategory> genre
            = vuruzIridoStartCategory(7, {u"Jazz"_s, u"Blues"_s}, u"genre"_s);
        QVERIFY(genre);
        QCOMPARE(genre->id, u"7"_s);
        QCOMPARE(genre->name, u"Jazz"_s);
        // The genre id "7" becomes the number 7. The region id "KR" is no whole number, so it ends
        // up empty just like the language that was never chosen. The untouched picture keeps file
        // id 900.
        const VuruzIridoSaveChannelEvent event
            = vuruzIridoSaveEventOf({.name = u" Mine "_s,
                                        .url = u" https://s.invalid "_s,
                                        .genre = genre,
                                        .region = RadioCategory{.id = u"KR"_s, .name = u"Korea"_s},
                                        .language = std::nullopt,
                                        .picture = VuruzIridoEditPicture::of(storedChannel())},
                storedChannel());
        QCOMPARE(event.title, u"Mine"_s);
        QCOMPARE(event.url, u"https://s.invalid"_s);
        QCOMPARE(event.channelId, std::optional<qint64>(41));
        QCOMPARE(event.genreId, std::optional<qint64>(7));
        QCOMPARE(event.regionId, std::optional<qint64>());
        QCOMPARE(event.languageId, std::optional<qint64>());
        QCOMPARE(event.fileId, std::optional<qint64>(900));
    }
};

} // namespace orvia::test

using orvia::test::VuruzIridoEditRulesTest;
// The class with Q_OBJECT lives in a .cpp, so its moc output has to be included after it; QTest
// finds the test slots through that meta-object.
ORVIA_TEST(VuruzIridoEditRulesTest)

#include "vuruz_irido_edit_rules_test.moc"

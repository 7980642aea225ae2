/*
 * Checks the records that radio data is read into: channels, the streamer's own items, countries
 * and categories. Most tests parse JSON text, read a record with fromJson and compare fields, then
 * write it out again and compare the text, which also pins the member order. RadioChItem gets the
 * most attention, since it stores its texts packed and must still return the received object
 * whole. Its tests cover odd input, copies made by copyWith, and equality. Channels and streamer
 * items follow different rules for the same kinds of member, so a rule shown for one does not hold
 * for the other.
 */
#include "models/radio_records.h"

#include "core/capped_text.h"
#include "core/lenient_json.h"
#include "test_registry.h"

#include <QTest>

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace radio_records_test_detail {

// The text must parse, because the result is dereferenced without a test. Meant for JSON written
// in the tests themselves.
Json radioJson(const QByteArray &text)
{
    return *parseJson(text);
}

} // namespace radio_records_test_detail

using radio_records_test_detail::radioJson;

class RadioRecordsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAServiceChannel()
    {
        // Nearly every member comes in an awkward form: ids as text, a flag with blanks, numbers
        // where text is wanted, a plain text where a list is wanted, and a member no field knows.
        const Json json
            = radioJson(R"({"id":"1042","title":"Jazz FM","url":"https:\/\/stream.example/jazz",
            "imageUrl":"https:\/\/cdn.example/jazz.png","favorite":" TRUE ","online":0,"bitrate":128,
            "codec":"AAC","fileId":77.9,"genres":[{"id":"3","name":"Jazz"},{"id":4,"name":""},{"name":"Soul"}],
            "regions":[{"id":0,"name":"Seoul"}],"languages":"ko","extra":{"kept":true}})"_ba);
        const RadioChannel channel = RadioChannel::fromJson(json);
        QCOMPARE(channel.channelId, 1042);
        QCOMPARE(channel.title, u"Jazz FM"_s);
        QCOMPARE(channel.url, u"https://stream.example/jazz"_s);
        QCOMPARE(channel.imageUrl, u"https://cdn.example/jazz.png"_s);
        QVERIFY(channel.isFavorite);
        // The 0 sent here does not mean off the air; only a JSON false does, as the next test
        // shows.
        QVERIFY(channel.isOnline);
        QCOMPARE(channel.bitrate, u"128"_s);
        QCOMPARE(channel.codec, u"AAC"_s);
        // The file id is cut to a whole number, 77.9 to 77, while a channel id with a fraction is
        // refused and becomes 0.
        QCOMPARE(channel.fileId, 77);
        // Taken from the first genre, whose id is the text "3"; later genres add names but not
        // ids.
        QCOMPARE(channel.genreId, 3);
        QCOMPARE(channel.genres, (QStringList{u"Jazz"_s, u"Soul"_s}));
        // An id of 0 counts as none, yet the name of that region is still listed on the next line.
        QCOMPARE(channel.regionId, std::nullopt);
        QCOMPARE(channel.regions, QStringList{u"Seoul"_s});
        QCOMPARE(channel.languageId, std::nullopt);
        QVERIFY(channel.languages.isEmpty());
        // The object is kept complete, including the member called extra.
        QVERIFY(channel.raw == json);
        // The region comes first, then a single genre: Soul is in the list but not in the
        // subtitle.
        QCOMPARE(channel.subtitle(), u"Seoul · Jazz"_s);
    }

    void readsChannelIdsAndFlags_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("channelId");
        QTest::addColumn<bool>("isOnline");
        QTest::addColumn<bool>("isFavorite");

        // The first four rows are one id in four forms, and all must give 12. Text is trimmed and
        // read as a number, and a fraction of zero is accepted.
        QTest::addRow("id as text") << R"({"id":"12"})"_ba << qint64(12) << true << false;
        QTest::addRow("id as 12.0") << R"({"id":12.0})"_ba << qint64(12) << true << false;
        QTest::addRow("id as 12") << R"({"id":12})"_ba << qint64(12) << true << false;
        QTest::addRow("id as the text 12.0")
            << R"({"id":" 12.0 "})"_ba << qint64(12) << true << false;
        // Not rounded to 12 or 13: a fraction makes the id invalid, and an invalid id is 0, the
        // same as a missing one.
        QTest::addRow("id as the text 12.5") << R"({"id":"12.5"})"_ba << qint64(0) << true << false;
        QTest::addRow("id as 12.5") << R"({"id":12.5})"_ba << qint64(0) << true << false;
        QTest::addRow("id as the text null") << R"({"id":"NULL"})"_ba << qint64(0) << true << false;
        QTest::addRow("id missing") << R"({})"_ba << qint64(0) << true << false;
        QTest::addRow("off the air") << R"({"online":false})"_ba << qint64(0) << false << false;
        // The text "false" leaves the channel online, since nothing but the JSON value false
        // switches it off.
        QTest::addRow("online as text") << R"({"online":"false"})"_ba << qint64(0) << true << false;
        QTest::addRow("favourite 1") << R"({"favorite":1})"_ba << qint64(0) << true << true;
        QTest::addRow("favourite 0") << R"({"favorite":0})"_ba << qint64(0) << true << false;
        // Of the values tried in this test, only the number 1 makes a favourite; the trimmed text
        // TRUE is covered above.
        QTest::addRow("favourite yes") << R"({"favorite":"yes"})"_ba << qint64(0) << true << false;
    }

    void readsChannelIdsAndFlags()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, channelId);
        QFETCH(bool, isOnline);
        QFETCH(bool, isFavorite);
        const RadioChannel channel = RadioChannel::fromJson(radioJson(json));
        QCOMPARE(channel.channelId, channelId);
        QCOMPARE(channel.isOnline, isOnline);
        QCOMPARE(channel.isFavorite, isFavorite);
    }

    void channelsCompareOverTheirIdentity()
    {
        const RadioChannel channel = RadioChannel::fromJson(
            radioJson(R"({"id":1,"title":"A","genres":[{"id":2,"name":"Pop"}]})"_ba));
        // Genres and the raw object are not compared, so two readings of one channel stay equal
        // when just these differ.
        RadioChannel other = channel;
        other.genres.clear();
        other.raw = Json::object();
        QCOMPARE(other, channel);
        // The JSON has no favourite member, so the copy made with true differs from it, while the
        // genres come along unchanged.
        QVERIFY(channel.copyWith(true) != channel);
        QCOMPARE(channel.copyWith(true).genres, channel.genres);
        QCOMPARE(RadioChannel().subtitle(), QString());
    }

    void readsAndWritesTheStreamersItem()
    {
        const Json received
            = radioJson(R"({"_id":"a1","radio_nm":"Jazz FM","radio_url":"stream.example/j",
            "radio_thumbnail_url":"t.png","country":"KR","favorite":" true ","order":4})"_ba);
        const RadioChItem item = RadioChItem::fromJson(received);
        // There is no radio_key in what was received, so the key is read from _id.
        QCOMPARE(item.radioKey(), u"a1"_s);
        QCOMPARE(item.country(), u"KR"_s);
        QVERIFY(!item.favorite()); // the streamer's rule does not trim

        const RadioChItem chosen = item.copyWith({.country = QString(), .favorite = true});
        // Starts from the received object: order keeps its place, favorite is rewritten as 1, and
        // radio_key is added at the end. The emptied country does not overwrite the KR that was
        // sent.
        QCOMPARE(toJsonText(chosen.toDeviceJson()),
            uR"({"_id":"a1","radio_nm":"Jazz FM","radio_url":"stream.example/j","radio_thumbnail_url":"t.png","country":"KR","favorite":1,"order":4,"radio_key":"a1"})"_s);
        // Built anew from the fields, so here the country is the emptied one, and _id and order
        // are gone.
        QCOMPARE(toJsonText(chosen.toFavAddJson()),
            uR"({"country":"","favorite":1,"isSelect":false,"radio_nm":"Jazz FM","radio_thumbnail_url":"t.png","radio_url":"stream.example/j"})"_s);
        // Keeps received members such as order but leaves out the id. The country comes from the
        // argument, JP instead of KR, and favorite is 0.
        QCOMPARE(toJsonText(item.toFavRemoveJson(u"JP"_s)),
            uR"({"radio_nm":"Jazz FM","radio_url":"stream.example/j","radio_thumbnail_url":"t.png","country":"JP","favorite":0,"order":4})"_s);
        QCOMPARE(RadioChItem::fromJson(item.toDeviceJson()), item);
    }

    // A record keeps only what its fields do not already hold as sent, and gives the object
    // back whole, in its order, whatever it held.
    void keepsOnlyWhatItsFieldsDoNotHold_data()
    {
        // The column rest is the JSON left over once the members that the fields can reproduce
        // exactly are taken out.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("rest");

        QTest::addRow("every member held")
            << R"({"radio_key":"7","radio_nm":"S1","radio_url":"http://r/7"})"_ba << QByteArray();
        // Both _id and radio_key hold a1, so one stored text serves for both and neither is left
        // over.
        QTest::addRow("the key twice, others between")
            << R"({"order":4,"_id":"a1","radio_nm":"Jazz","radio_key":"a1","x":[1,{"y":null}]})"_ba
            << R"({"order":4,"x":[1,{"y":null}]})"_ba;
        // The key field is text, so the number 7 could not be given back as a number from it; it
        // stays in the rest. The same holds for country.
        QTest::addRow("numbers are kept as sent")
            << R"({"radio_key":7,"radio_url":"u","country":82})"_ba
            << R"({"radio_key":7,"country":82})"_ba;
        // The name field holds a shortened text for so long a name, which cannot restore the
        // original, so the full 5000 letters stay in the rest.
        QTest::addRow("a name cut for showing")
            << "{\"radio_nm\":\"" + QByteArray(5000, 'n') + "\",\"radio_url\":\"u\"}"
            << "{\"radio_nm\":\"" + QByteArray(5000, 'n') + "\"}";
        QTest::addRow("malformed: a list") << R"([{"radio_key":"7"}])"_ba << QByteArray();
        QTest::addRow("empty") << R"({})"_ba << QByteArray();
    }

    void keepsOnlyWhatItsFieldsDoNotHold()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, rest);
        const Json received = radioJson(json);
        const RadioChItem item = RadioChItem::fromJson(received);
        QCOMPARE(item.rest(), rest);
        // Compares text and not objects, so the order of the members counts too. A list gives no
        // members and reads back as an empty object.
        QCOMPARE(toJsonText(item.rawJson()),
            toJsonText(received.is_object() ? received : Json::object()));
        // A field changed afterwards leaves the object as received as it was.
        const RadioChItem moved
            = item.copyWith({.radioUrl = u"http://other/"_s, .country = u"JP"_s});
        // The address and country sent must survive the change, although the fields that stood for
        // them now hold other texts.
        QCOMPARE(toJsonText(moved.rawJson()), toJsonText(item.rawJson()));
        QCOMPARE(moved.radioUrl(), u"http://other/"_s);
    }

    // A record keeps its texts packed in one block; each text comes back as it was given,
    // whatever it holds, and changing one leaves the others as they were.
    void givesBackTheTextsItWasGiven_data()
    {
        QTest::addColumn<QString>("text");

        QTest::addRow("empty") << QString();
        QTest::addRow("letters") << u"Jazz FM"_s;
        QTest::addRow("beyond the first plane") << u"Radio \U0001F3B5 \u00E9t\u00E9 \uC7AC\uC988"_s;
        // Half of a surrogate pair has no valid UTF-8 form, and a plain conversion would replace
        // it. Such a text has to be stored in another way to come back intact.
        QTest::addRow("a lone surrogate") << (u"a"_s + QChar(0xD83C) + u"b"_s);
        QTest::addRow("a surrogate at the end") << (u"ab"_s + QChar(0xDF75));
        QTest::addRow("a NUL inside") << (u"x"_s + QChar(0) + u"y"_s);
        // 64 * 1024 is 65536 characters, one more than two bytes can count, and twice as many
        // bytes in UTF-8.
        QTest::addRow("longer than two length bytes") << QString(64 * 1024, u'\u00E9');
    }

    void givesBackTheTextsItWasGiven()
    {
        QFETCH(QString, text);
        // The texts differ in length and edges: for "Jazz FM" the key ends in k, the address
        // starts with u and the thumbnail is the text twice. A wrong offset in the block would
        // show in at least one of them.
        const RadioChItem::Fields fields{.radioKey = text + u"k"_s,
            .name = text,
            .radioUrl = u"u"_s + text,
            .radioThumbnailUrl = text + text,
            .country = u"c"_s,
            .favorite = true};
        const RadioChItem item(fields);
        QCOMPARE(item.radioKey(), fields.radioKey);
        QCOMPARE(item.name(), fields.name);
        QCOMPARE(item.radioUrl(), fields.radioUrl);
        QCOMPARE(item.radioThumbnailUrl(), fields.radioThumbnailUrl);
        QCOMPARE(item.country(), fields.country);
        QVERIFY(item.favorite());

        // One text shrinks and the one after it changes too, so the texts before them must hold
        // still while the block is made anew.
        const RadioChItem moved = item.copyWith({.radioThumbnailUrl = u"t"_s, .country = text});
        QCOMPARE(moved.radioKey(), fields.radioKey);
        QCOMPARE(moved.name(), fields.name);
        QCOMPARE(moved.radioUrl(), fields.radioUrl);
        QCOMPARE(moved.radioThumbnailUrl(), u"t"_s);
        QCOMPARE(moved.country(), text);
        QVERIFY(moved != item);
        // Only the thumbnail is set back; the country still holds the row's text and not c. The
        // records are equal all the same, so country takes no part in equality.
        QCOMPARE(moved.copyWith({.radioThumbnailUrl = fields.radioThumbnailUrl}), item);
    }

    // A text kept as UTF-16 (a lone surrogate and U+0080) and one kept as UTF-8 (NUL, U+0600,
    // NUL) are the same four bytes; the records still differ.
    void tellsTextsOfTheSameBytesApart()
    {
        // As little-endian UTF-16 the two units are the bytes 00 D8 80 00. U+0600 is D8 80 in
        // UTF-8, so with a NUL on each side the other text has the same four.
        const std::array<QChar, 2> unitsOf{QChar(0xD800), QChar(0x0080)};
        const std::array<QChar, 3> lettersOf{QChar(0), QChar(0x0600), QChar(0)};
        // Built from pointer and length, since the texts hold NULs that would end a plain C
        // string.
        const QString units(unitsOf.data(), unitsOf.size());
        const QString letters(lettersOf.data(), lettersOf.size());
        const RadioChItem a({.name = units});
        const RadioChItem b({.name = letters});
        QCOMPARE(a.name(), units);
        QCOMPARE(b.name(), letters);
        // Comparing the stored bytes alone would call these equal; how a text is encoded has to
        // count as well.
        QVERIFY(a != b);
    }

    // What a record read keeps is what it was sent: its fields and the object as received.
    void readsBackWhatItWasSent_data()
    {
        QTest::addColumn<QByteArray>("json");

        QTest::addRow("short")
            << R"({"radio_key":"7","radio_nm":"S1","radio_url":"http://r/7"})"_ba;
        QTest::addRow("every field and more")
            << R"({"_id":"a1","radio_nm":"Jazz \u00e9","radio_url":"s/j","radio_thumbnail_url":"t","country":"KR","favorite":1,"order":[4,{"x":null}]})"_ba;
        // The key arrives as an escaped surrogate pair and the name holds an escaped NUL. The
        // address, once unescaped, is "q" in quotes followed by a backslash.
        QTest::addRow("escapes and far planes")
            << QByteArray(R"({"radio_key":"\ud83c\udfb5","radio_nm":"a\u0000b","radio_url":)")
                + "\"\\\"q\\\"\\\\\"}";
        // 300 * 1024 letters, far beyond the name that was cut above: an address is kept at full
        // length.
        QTest::addRow("a long stream address")
            << "{\"radio_key\":\"1\",\"radio_url\":\"http://" + QByteArray(300 * 1024, 'x') + "\"}";
        // Numbers, true and null must be written back with their own types, though the fields show
        // them as text.
        QTest::addRow("members of other types")
            << R"({"radio_key":12,"radio_nm":true,"radio_url":1.5,"country":null})"_ba;
    }

    void readsBackWhatItWasSent()
    {
        QFETCH(QByteArray, json);
        const Json received = radioJson(json);
        const RadioChItem item = RadioChItem::fromJson(received);
        QCOMPARE(toJsonText(item.rawJson()), toJsonText(received));
        // radio_key is asked first and _id only stands in when it is absent.
        QCOMPARE(item.radioKey(), firstPresentMemberText(received, {"radio_key", "_id"}));
        // Name and country pass through cappedText, the two addresses do not, as a shortened
        // address would no longer lead to the stream or picture.
        QCOMPARE(item.name(), cappedText(memberText(received, "radio_nm")));
        QCOMPARE(item.radioUrl(), memberText(received, "radio_url"));
        QCOMPARE(item.radioThumbnailUrl(), memberText(received, "radio_thumbnail_url"));
        QCOMPARE(item.country(), cappedText(memberText(received, "country")));
        // Writing for the device and reading again must give an equal record, even where the
        // members had other types.
        QCOMPARE(RadioChItem::fromJson(item.toDeviceJson()), item);
    }

    void readsTheStreamersFavourite_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("favorite");
        QTest::addColumn<QString>("radioKey");

        // Both keys are present and radio_key wins; the next row has only _id and uses that.
        QTest::addRow("the text 1")
            << R"({"favorite":"1","radio_key":"k","_id":"i"})"_ba << true << u"k"_s;
        QTest::addRow("TRUE") << R"({"favorite":"TRUE","_id":"i"})"_ba << true << u"i"_s;
        // Case is ignored but blanks are not, unlike the favourite of a service channel, which is
        // trimmed first.
        QTest::addRow("the text 1 with a space") << R"({"favorite":"1 "})"_ba << false << QString();
        // A number other than 1 can count as a favourite here, and a numeric key is read as the
        // text 7.
        QTest::addRow("the number 2") << R"({"favorite":2,"radio_key":7})"_ba << true << u"7"_s;
        QTest::addRow("a list") << R"({"favorite":[1]})"_ba << false << QString();
    }

    void readsTheStreamersFavourite()
    {
        QFETCH(QByteArray, json);
        QFETCH(bool, favorite);
        QFETCH(QString, radioKey);
        const RadioChItem item = RadioChItem::fromJson(radioJson(json));
        QCOMPARE(item.favorite(), favorite);
        QCOMPARE(item.radioKey(), radioKey);
    }

    void readsCountriesAndCategories()
    {
        const RadioCountry country
            = RadioCountry::fromJson(radioJson(R"({"countryID":82,"countryName":"Korea"})"_ba));
        // The extra parentheses are for the macro: braces do not protect the comma between the two
        // texts from splitting the argument.
        QCOMPARE(country, (RadioCountry{u"82"_s, u"Korea"_s}));
        // The id was read as text and is written as "82", not as the number received; isSelect is
        // added although it was not sent.
        QCOMPARE(toJsonText(country.toJson()),
            uR"({"countryID":"82","countryName":"Korea","isSelect":false})"_s);
        const RadioCategory category = RadioCategory::fromJson(
            radioJson(R"({"id":"g1","name":"Jazz","imageUrl":"j.png","type":"GENRE"})"_ba));
        QCOMPARE(category.imageUrl, u"j.png"_s);
        RadioCategory repainted = category;
        repainted.imageUrl = u"other.png"_s;
        // The picture is left out of the comparison, so a category with a new image still equals
        // the old one.
        QCOMPARE(repainted, category);
    }
};

// Stands inside the namespace, where the plain class name is already visible, so no using line is
// needed.
ORVIA_TEST(RadioRecordsTest)

} // namespace orvia::test

#include "radio_records_test.moc"

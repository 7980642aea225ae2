#include "fake_clock.h"
#include "orvia_one/features/content_actions/bloc/file_info_view.h"
#include "qml_screen_fixture.h"
#include "test_metatypes.h"
#include "test_registry.h"

#include <QQuickItem>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

ContentItem fileOf(ContentItemKind kind, Json raw)
{
    return ContentItem{.kind = kind,
        .id = u"f1"_s,
        .title = u"a"_s,
        .subtitle = {},
        .imageUrl = {},
        .raw = std::move(raw)};
}

QCoro::Task<Json> answer(Json info, QStringList *asked, QString side)
{
    asked->append(std::move(side));
    co_return info;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The file information page: where the file lies, which side of the library is asked, and
// what the page shows.
class FileInfoScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void theLocationComesFromThePath_data()
    {
        QTest::addColumn<Json>("raw");
        QTest::addColumn<QStringList>("location");
        QTest::newRow("USB drive")
            << Json{{"#pat", "/storage/usb1/Music/a.flac"}}
            << QStringList{u"Local"_s, u"flac"_s, u"/storage/usb1"_s, u"/Music/a.flac"_s};
        QTest::newRow("share under the cifs mount")
            << Json{{"path", "/mnt/media_rw/cifs/nas/Jazz/b.dsf"}}
            << QStringList{u"Network"_s, u"dsf"_s, u"smb:"_s, u"nas/Jazz/b.dsf"_s};
        QTest::newRow("share by address with its extension")
            << Json{{"playUrl", "smb://user@nas/Jazz/c"}, {"ext", "wav"}}
            << QStringList{u"Network"_s, u"wav"_s, u"smb:"_s, u"nas/Jazz/c"_s};
        QTest::newRow("a folder with a dot, a file without")
            << Json{{"path", "/storage/usb1/Vol.2/track"}}
            << QStringList{u"Local"_s, u"2/track"_s, u"/storage/usb1"_s, u"/Vol.2/track"_s};
        QTest::newRow("no path") << Json::object()
                                 << QStringList{u"Local"_s, QString(), u"//"_s, QString()};
    }
    void theLocationComesFromThePath()
    {
        QFETCH(Json, raw);
        QFETCH(QStringList, location);
        const QList<FileInfoField> fields
            = file_info::fields(fileOf(ContentItemKind::track, raw), Json::object());
        QCOMPARE(fields.size(), 10);
        QCOMPARE((QStringList{fields.at(0).value, fields.at(1).value, fields.at(8).value,
                     fields.at(9).value}),
            location);
        QVERIFY(fields.at(8).wide && fields.at(9).wide && !fields.at(0).wide);
    }

    // The side of the item's kind first; the other when the first knows nothing of the file.
    void theRightSideIsAskedFirst_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Json>("musicInfo");
        QTest::addColumn<QStringList>("asked");
        QTest::addColumn<QString>("samplerate");
        QTest::newRow("library track")
            << int(ContentItemKind::track) << Json{{"samplerate", "96000"}}
            << QStringList{u"music"_s} << u"96000"_s;
        QTest::newRow("track the music side does not know")
            << int(ContentItemKind::track) << Json{{"title", "x"}}
            << QStringList{u"music"_s, u"video"_s} << u"48000"_s;
        QTest::newRow("video") << int(ContentItemKind::video) << Json{{"samplerate", "96000"}}
                               << QStringList{u"video"_s} << u"48000"_s;
    }
    void theRightSideIsAskedFirst()
    {
        QFETCH(int, kind);
        QFETCH(Json, musicInfo);
        QFETCH(QStringList, asked);
        QFETCH(QString, samplerate);
        QStringList sides;
        FileInfoView view(
            fileOf(ContentItemKind(kind), Json{{"#pat", "/storage/usb1/a.flac"}}),
            [&](ContentItem) { return answer(musicInfo, &sides, u"music"_s); },
            [&](ContentItem) {
                return answer(Json{{"samplerate", "48000"}}, &sides, u"video"_s);
            });
        QCoro::waitFor(view.load());
        QCOMPARE(sides, asked);
        QVERIFY(!view.isLoading());
        QCOMPARE(view.fields()
                     ->data(view.fields()->index(2), FileInfoFieldListModel::ValueRole)
                     .toString(),
            samplerate);
    }

    void thePageShowsTheCells()
    {
        FakeClock clock;
        QStringList sides;
        FileInfoView view(
            fileOf(ContentItemKind::track,
                Json{{"#pat", "/storage/usb1/Music/Kind of Blue/02 Freddie Freeloader.flac"}}),
            [&](ContentItem) {
                return answer(Json{{"samplerate", "192000"}, {"ch", "2"}, {"bit", "24"},
                                  {"modify", "2024-03-02 10:11"}, {"addTime", "2024-03-05 08:00"},
                                  {"size", "98765432"}},
                    &sides, u"music"_s);
            },
            {});
        QmlScreenFixture screen(u"content_actions_"_s, clock);
        QVERIFY2(screen.load(u"qrc:/Orvia/Features/ContentActions/FileInfoScreen.qml"_s,
                     {{u"view"_s, QVariant::fromValue<QObject *>(&view)}}, {900, 600}),
            qPrintable(screen.errors));
        QCoro::waitFor(view.load());
        QmlScreenFixture::settle();
        const QStringList texts = screen.visibleTexts();
        QVERIFY2(texts.contains(u"192000"_s)
                && texts.contains(u"/Music/Kind of Blue/02 Freddie Freeloader.flac"_s),
            qPrintable(texts.join(u", "_s)));
        screen.grab(u"file_info"_s);
    }
};

ORVIA_TEST(FileInfoScreenTest)

} // namespace orvia::test

#include "file_info_screen_test.moc"

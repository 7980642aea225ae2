/*
 * Loads the media-library page and the tag editor as real QML and checks what is on screen,
 * finding visible items by object name and reading their texts. The library tests run over a
 * PageRig, whose replies come through real sockets while the poll follows a fake clock, so they
 * wait for the view first and then settle the scene before reading items. The tag-editor tests
 * need no streamer: they hand the page a MusicMetaInfoView built from a hand-made item. Objects
 * the page points to are declared before the fixture, so they outlive it.
 */
#include "media_library_rig.h"
#include "orvia_one/features/media_library/bloc/media_library_row_model.h"
#include "orvia_one/features/media_library/bloc/music_meta_info_view.h"
#include "qml_screen_fixture.h"
#include "test_registry.h"

#include <QBuffer>
#include <QImage>
#include <QQuickItem>
#include <QScopeGuard>
#include <QTest>
#include <QtQml/qqmlextensionplugin.h>

// In a static build the linker may drop a QML plugin that nothing refers to; these imports keep
// the three modules linked, so that the pages' QML imports resolve.
Q_IMPORT_QML_PLUGIN(Ui_KitPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_SharedPlugin)
Q_IMPORT_QML_PLUGIN(Orvia_Features_MediaLibraryPlugin)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using namespace media_library_rig;

// A null root gives an empty list. The call is qualified because this function hides the rig's
// overload of the same name inside this namespace.
QList<QQuickItem *> visibleNamed(QmlScreenFixture &screen, const QString &name)
{
    return media_library_rig::visibleNamed(screen.root.get(), name);
}

// Reads the text through the property system; an item without such a property adds an empty
// string, so positions still match the items.
QStringList textsOf(const QList<QQuickItem *> &items)
{
    QStringList texts;
    for (QQuickItem *item : items)
        texts.append(item->property("text").toString());
    return texts;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// The media-library page as the settings route opens it, over the fake streamer.
class MediaLibraryScreenTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheSkeletonThenTheSourcesWithTheirScanState()
    {
        PageRig s;
        QVERIFY(s.rig.started);
        // Fourth source after the three from fillLibrary, and the one with no scanner entry: its
        // row has no scan state.
        s.rig.fake.state().mediaLibrarySources.append(shareEntry(u"films"_s, u"10.0.0.6"_s));
        QmlScreenFixture screen(u"media_library_"_s, s.clock);
        QQuickItem *page
            = screen.loadScreenPage(s.screens.screenPages(), u"SettingsMediaLibraryScreen"_s, {});
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->property("view").value<MediaLibraryView *>();
        QVERIFY(view);
        QCOMPARE(view->resolveNetworkRoute(), u"/setting/medialibrary/network"_s);
        QVERIFY(screen.find(u"mediaLibrarySkeleton"_s)->isVisible());
        screen.grab(u"loading"_s);
        // The scan lines are translated where the view makes them: in English from here on.
        AppTranslator *english
            = installAppTranslations(&screen.engine, AppLocale(u"en"_s, u"US"_s));
        // The translator is installed for the whole application. The guard takes it out even when
        // a failing check returns early, so later tests do not run in English.
        const auto removeEnglish
            = qScopeGuard([english] { QCoreApplication::removeTranslator(english); });

        QVERIFY(PageRig::waitForRows(*view, 4));
        // The poll is due once the fake clock has moved by one interval; its answer still takes
        // real time, hence the wait on the next line.
        s.clock.advance(MediaLibraryView::PollInterval);
        QVERIFY(waitForFake([&] { return !view->rows()->rows().at(0).statusText.isEmpty(); }));
        // The rows' delegates take the new scan state on a later turn of the scene graph than
        // the model does.
        QVERIFY(waitForFake([&] {
            QmlScreenFixture::settle();
            return !screen.find(u"mediaLibrarySkeleton"_s)->isVisible()
                && !visibleNamed(screen, u"mediaLibraryStatus"_s).isEmpty();
        }));

        // The first row's own counters, 120 + 0 = 120 files, not the 130 and 4 of the scanner's
        // ALL entry.
        QCOMPARE(textsOf(visibleNamed(screen, u"mediaLibraryStatus"_s)).first(),
            u"Scan finished: 120 files (120 audio, 0 video)"_s);
        QCOMPARE(textsOf(visibleNamed(screen, u"mediaLibraryPath"_s)),
            (QStringList{u"/storage/usb1/Music"_s, u"smb://10.0.0.5/music"_s,
                u"/storage/usb2/Films"_s, u"smb://10.0.0.6/films"_s}));
        // The spinner belongs to usb2/Films with status 1; statuses 3 and 5 and the row without a
        // status show none.
        QCOMPARE(visibleNamed(screen, u"mediaLibrarySpinner"_s).size(), 1);
        // The finished share shows its interval; the share still unknown to the scanner not.
        QCOMPARE(visibleNamed(screen, u"mediaLibraryIntervalSelector"_s).size(), 1);
        QVERIFY(visibleNamed(screen, u"mediaLibraryIntervalChoice"_s).isEmpty());

        // Row 1 is the finished share, the row that has the interval selector.
        view->toggleDropdown(1);
        QmlScreenFixture::settle();
        QCOMPARE(visibleNamed(screen, u"mediaLibraryIntervalChoice"_s).size(), 4);
        const QImage shot = screen.grab(u"rows"_s);
        QVERIFY(!shot.isNull());
    }

    void anEmptyLibrarySaysSo()
    {
        PageRig s;
        QVERIFY(s.rig.started);
        s.rig.fake.state().mediaLibrarySources.clear();
        // The total entry stays in the scanner's answer to show that ALL alone does not become a
        // row.
        s.rig.fake.state().scannerStatus = QList<Json>{scanned(u"ALL"_s, 3, 0, 0)};
        QmlScreenFixture screen(u"media_library_"_s, s.clock);
        QQuickItem *page = screen.load(QString::fromLatin1(MediaLibraryScreens::PageFile),
            {{u"mediaLibraryScreens"_s, QVariant::fromValue<QObject *>(&s.screens)},
                {u"mediaType"_s, u"VIDEO"_s}, {u"networkRoute"_s, QString()}});
        QVERIFY2(page, qPrintable(screen.errors));
        auto *view = page->property("view").value<MediaLibraryView *>();
        // Zero rows could also be true before the first answer, so the wait depends on the loading
        // state having ended.
        QVERIFY(PageRig::waitForRows(*view, 0));
        QmlScreenFixture::settle();
        QVERIFY(screen.find(u"mediaLibraryEmpty"_s)->isVisible());
        QVERIFY(!screen.find(u"mediaLibraryList"_s)->isVisible());
        screen.grab(u"empty"_s);
    }

    void theTagEditorShowsTheFieldsAndOpensTheGenreList()
    {
        const ContentItem track{.kind = ContentItemKind::track,
            .id = u"t1"_s,
            .title = u"Autumn Leaves"_s,
            .subtitle = u"Kim"_s,
            .raw = Json{{"#abm", "Blue Hours"}, {"#gne", "Jazz"}}};
        MusicMetaInfoView view(track, {});
        FakeClock clock;
        QmlScreenFixture screen(u"music_meta_info_"_s, clock);
        QQuickItem *page = screen.load(QString::fromLatin1(MediaLibraryScreens::MetaInfoPageFile),
            {{u"view"_s, QVariant::fromValue<QObject *>(&view)}}, {900, 760});
        QVERIFY2(page, qPrintable(screen.errors));
        QVERIFY(!screen.find(u"metaInfoHelp"_s)->isVisible()); // an album's only
        // "Blue Hours" comes from the raw "#abm" member, the next two from the item's title and
        // subtitle. The raw "#gne" value is not among these texts.
        QCOMPARE(textsOf(visibleNamed(screen, u"metaFieldValue"_s)),
            (QStringList{u"Blue Hours"_s, u"Autumn Leaves"_s, u"Kim"_s, u"Unknown"_s}));
        screen.grab(u"viewing"_s);

        view.toggleEditOrSave();
        QmlScreenFixture::settle();
        QCOMPARE(visibleNamed(screen, u"metaFieldBox"_s).size(), 4);
        QQuickItem *genreBox = screen.find(u"metaGenreBox"_s);
        // The box's top is mapped into the page, so that it and the page height passed below share
        // one coordinate system. It is read after settling, once the editing layout is in place.
        const QPointF top = genreBox->mapToItem(page, QPointF(0, 0));
        view.toggleGenreList(top.y(), genreBox->height(), page->height());
        QmlScreenFixture::settle();
        QVERIFY(view.isGenreListOpen());
        QVERIFY(screen.find(u"metaGenreList"_s)->isVisible());
        screen.grab(u"genre_list"_s);
    }

    void anAlbumInEditingOffersItsArtwork()
    {
        const ContentItem album{.kind = ContentItemKind::album,
            .id = u"a1"_s,
            .title = u"Blue Hours"_s,
            .subtitle = u"Kim"_s,
            .raw = Json::object()};
        MusicMetaInfoView view(album, {});
        // Switched before the page is loaded, so the page comes up in editing already.
        view.toggleEditOrSave();
        FakeClock clock;
        QmlScreenFixture screen(u"music_meta_info_"_s, clock);
        QQuickItem *page = screen.load(QString::fromLatin1(MediaLibraryScreens::MetaInfoPageFile),
            {{u"view"_s, QVariant::fromValue<QObject *>(&view)}}, {900, 760});
        QVERIFY2(page, qPrintable(screen.errors));
        QVERIFY(screen.find(u"metaInfoHelp"_s)->isVisible());
        QVERIFY(screen.find(u"metaInfoEditBadge"_s)->isVisible());
        // Album and artist change; title, genre and composer stay plain.
        QCOMPARE(visibleNamed(screen, u"metaFieldBox"_s).size(), 2);
        screen.grab(u"album_editing"_s);

        // A picture picked shows in place of the album's own.
        QImage art(QSize(300, 300), QImage::Format_RGB32);
        art.fill(QColor(0x2a, 0x6f, 0x97));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The buffer writes straight into `bytes`, which then holds the encoded picture that is
        // handed to the bloc.
        art.save(&buffer, "JPEG");
        view.bloc()->blocToPickImage(bytes);
        QmlScreenFixture::settle();
        QQuickItem *picked = screen.find(u"metaInfoPicked"_s);
        QVERIFY(picked && picked->isVisible());
        // Status 1 is Ready on a Qt Quick Image. Visibility alone would not prove that the bytes
        // could be decoded.
        QVERIFY(waitForFake([picked] { return picked->property("status").toInt() == 1; }));
        screen.grab(u"album_artwork"_s);
    }
};

} // namespace orvia::test

using orvia::test::MediaLibraryScreenTest;
// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included below, after
// the class.
ORVIA_TEST(MediaLibraryScreenTest)
#include "media_library_screen_test.moc"

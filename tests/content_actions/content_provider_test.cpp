/*
 * Checks, with Qt Test, which ContentProvider a source tag, a route key or a factory function
 * leads to, and which routes come with it. Nearly every case is table driven: a slot ending in
 * _data fills the rows, and the slot of the same name without the suffix runs once per row and
 * reads the columns back with QFETCH. The lookups that need repositories get them from a
 * SourcesRig built inside the test body, so nothing carries over between rows. Finding a provider
 * by tag ignores letter case, while the plain route lookups at the end take only the exact
 * upper-case tag.
 */
#include "fakes/fake_content_source.h"
#include "orvia_one/shared/content/content_provider.h"
#include "test_registry.h"

#include <QTest>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

// One fake per source, each answering its own id, so a test sees which one a lookup chose.
struct SourcesRig
{
    FakeContentSource tidal{u"tidal"_s};
    FakeContentSource qobuz{u"qobuz"_s};
    FakeContentSource bugs{u"bugs"_s};
    FakeContentSource kugou{u"kugou"_s};
    FakeContentSource appleMusic{u"apple_music"_s};
    FakeContentSource radio{u"ORVIA_RADIO"_s};
    FakeContentSource tube{u"ZIRUZIRUZ"_s};
    FakeContentSource home{u"orvia_home"_s};
    FakeContentSource music{u"MUSIC"_s};
    FakeContentSource video{u"VIDEO"_s};
    FakeContentSource classic{u"ZIRUZIRUZ_CLASSIC"_s};

    // The result holds plain pointers into this rig, so the rig has to outlive it and the
    // providers looked up through it. It is returned by value: a test can change its copy without
    // touching the rig.
    [[nodiscard]] ContentSources sources()
    {
        // Designated initializers must follow the order in which ContentSources declares its
        // members, so reordering them here stops the build.
        return {.tidal = &tidal,
            .qobuz = &qobuz,
            .bugs = &bugs,
            .kugou = &kugou,
            .appleMusic = &appleMusic,
            .vuruzIrido = &radio,
            .ziruzIruz = &tube,
            .orviaHome = &home,
            .music = &music,
            .video = &video,
            .ziruzIruzClassic = &classic};
    }
};

// Makes a missing route a visible text, so that in a comparison it differs from a route that is
// present but empty.
QString optionalText(const std::optional<QString> &text)
{
    return text.value_or(u"<none>"_s);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs the private slots as test functions. As Q_OBJECT stands in a .cpp file, the
// generated .moc has to be included at the end of that same file.
class ContentProviderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void providerForSourceTag_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("id"); // empty: no provider
        // The enum travels as an int: the row helper casts it on the way in, and the test casts
        // the provider's kind before comparing.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("viewAll");
        using K = ContentProviderKind;
        // addRow takes a printf-style format, so the name goes in through "%s" and a percent sign
        // in it would stay literal. The values must be streamed in the order in which the columns
        // were added.
        const auto row = [](const char *name, const QString &source, const QString &id, K kind,
                             const QString &detail, const QString &viewAll) {
            QTest::addRow("%s", name) << source << id << int(kind) << detail << viewAll;
        };
        row("QOBUZ", u"QOBUZ"_s, u"qobuz"_s, K::Qobuz, u"/qobuz/detail"_s, u"/qobuz/all"_s);
        row("TIDAL: the generic pair", u"TIDAL"_s, u"tidal"_s, K::Tidal, u"/content/detail"_s,
            u"/content/all"_s);
        row("tidal_video, lower case", u"tidal_video"_s, u"tidal"_s, K::Tidal, u"/content/detail"_s,
            u"/content/all"_s);
        row("Tidal_Video, mixed case", u"Tidal_Video"_s, u"tidal"_s, K::Tidal, u"/content/detail"_s,
            u"/content/all"_s);
        row("BUGS", u"BUGS"_s, u"bugs"_s, K::Bugs, u"/bugs/detail"_s, u"/bugs/all"_s);
        // Suffixed tags lead to the same provider as the bare one: BUGS, BUGS_VIDEO and bugs_mv
        // all give id "bugs" and the /bugs routes.
        row("BUGS_VIDEO", u"BUGS_VIDEO"_s, u"bugs"_s, K::Bugs, u"/bugs/detail"_s, u"/bugs/all"_s);
        row("bugs_mv", u"bugs_mv"_s, u"bugs"_s, K::Bugs, u"/bugs/detail"_s, u"/bugs/all"_s);
        row("KUGOU", u"KUGOU"_s, u"kugou"_s, K::Kugou, u"/kugou/detail"_s, u"/kugou/all"_s);
        row("APPLE_MUSIC", u"APPLE_MUSIC"_s, u"apple_music"_s, K::AppleMusic,
            u"/apple_music/detail"_s, u"/apple_music/all"_s);
        row("ZIRUZIRUZ", u"ZIRUZIRUZ"_s, u"ZIRUZIRUZ"_s, K::ZiruzIruzMy, u"/orvia_tube/my/detail"_s,
            u"/orvia_tube/my/all"_s);
        row("youtube", u"youtube"_s, u"ZIRUZIRUZ"_s, K::ZiruzIruzMy, u"/orvia_tube/my/detail"_s,
            u"/orvia_tube/my/all"_s);
        row("ORVIA", u"ORVIA"_s, u"orvia_home"_s, K::OrviaHome, u"/home/detail"_s, u"/home/all"_s);
        row("united", u"united"_s, u"orvia_home"_s, K::OrviaHome, u"/home/detail"_s,
            u"/home/all"_s);
        row("music", u"music"_s, u"MUSIC"_s, K::Music, u"/music/detail"_s, u"/music/all"_s);
        row("VIDEO", u"VIDEO"_s, u"VIDEO"_s, K::Video, u"/video/detail"_s, u"/video/all"_s);
        // Never by tag: the cloud radio, the disc, the file sources, nothing.
        row("ORVIA_RADIO: none", u"ORVIA_RADIO"_s, QString(), K::Music, {}, {});
        // In the rows with an empty id, K::Music and the empty routes are only fillers: the test
        // returns before it would compare them.
        row("CD: none", u"CD"_s, QString(), K::Music, {}, {});
        row("DLNA: none", u"DLNA"_s, QString(), K::Music, {}, {});
        row("empty: none", QString(), QString(), K::Music, {}, {});
        // The tag is matched as it comes, without trimming, so one leading space is enough to find
        // nothing.
        row("padded tag: none", u" TIDAL"_s, QString(), K::Music, {}, {});
    }
    void providerForSourceTag()
    {
        QFETCH(QString, source);
        QFETCH(QString, id);
        QFETCH(int, kind);
        QFETCH(QString, detail);
        QFETCH(QString, viewAll);
        SourcesRig rig;
        const std::optional<ContentProvider> provider
            = contentProviderForSource(rig.sources(), source);
        // An empty id stands for "no provider": for "CD" has_value() must be false, for "QOBUZ"
        // true. QCOMPARE leaves the function on a mismatch, so the early return below is reached
        // only by rows that expect nothing, and the provider is dereferenced only when there is
        // one.
        QCOMPARE(provider.has_value(), !id.isEmpty());
        if (!provider)
            return;
        QCOMPARE(provider->id(), id);
        QCOMPARE(int(provider->kind()), kind);
        QCOMPARE(provider->detailRoute(), detail);
        QCOMPARE(provider->viewAllRoute(), viewAll);
    }

    // A source the root has no interceptor for has no provider, and the others are unaffected.
    void aMissingInterceptorHasNoProvider()
    {
        SourcesRig rig;
        ContentSources sources = rig.sources();
        // A null pointer is how a source is marked absent.
        sources.kugou = nullptr;
        QVERIFY(!contentProviderForSource(sources, u"KUGOU"_s));
        QCOMPARE(contentProviderForSource(sources, u"QOBUZ"_s)->id(), u"qobuz"_s);
    }

    void providerForRouteKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("detail");
        QTest::addRow("orviaHome") << u"orviaHome"_s << u"orvia_home"_s << u"/home/detail"_s;
        QTest::addRow("tidal") << u"tidal"_s << u"tidal"_s << u"/content/detail"_s;
        QTest::addRow("ziruzIruzMy")
            << u"ziruzIruzMy"_s << u"ZIRUZIRUZ"_s << u"/orvia_tube/my/detail"_s;
        // The radio is reachable by key, although its tag ORVIA_RADIO finds no provider in the
        // table above.
        QTest::addRow("vuruzIrido: the radio root")
            << u"vuruzIrido"_s << u"ORVIA_RADIO"_s << u"/vuruzirido"_s;
        QTest::addRow("video") << u"video"_s << u"VIDEO"_s << u"/video/detail"_s;
        QTest::addRow("the classic video pages")
            << u"ziruzIruzClassic"_s << u"ZIRUZIRUZ_CLASSIC"_s << u"/orvia_tube/classic/detail"_s;
        QTest::addRow("a source tag is no key") << u"TIDAL"_s << QString() << QString();
    }
    void providerForRouteKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, id);
        QFETCH(QString, detail);
        SourcesRig rig;
        const std::optional<ContentProvider> provider = contentProviderForKey(rig.sources(), key);
        // A missing provider is compared as empty strings, so the same two checks serve the rows
        // that find one and the row that does not.
        QCOMPARE(provider ? provider->id() : QString(), id);
        QCOMPARE(provider ? provider->detailRoute() : QString(), detail);
    }

    void everyConstructorFillsItsRoutes_data()
    {
        // An index into the makers array of the test, so the row numbers and the array order must
        // change together: 3 is kugouContentProvider, 10 is ziruzIruzClassicContentProvider.
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("viewAll");
        QTest::addColumn<bool>("shares");
        QTest::addRow("tidal") << 0 << u"/content/detail"_s << u"/content/all"_s << true;
        QTest::addRow("qobuz") << 1 << u"/qobuz/detail"_s << u"/qobuz/all"_s << true;
        QTest::addRow("bugs") << 2 << u"/bugs/detail"_s << u"/bugs/all"_s << true;
        QTest::addRow("kugou") << 3 << u"/kugou/detail"_s << u"/kugou/all"_s << false;
        QTest::addRow("apple music")
            << 4 << u"/apple_music/detail"_s << u"/apple_music/all"_s << true;
        // The radio has no view-all page, which its provider reports as an empty string.
        QTest::addRow("radio") << 5 << u"/vuruzirido"_s << QString() << false;
        QTest::addRow("video service")
            << 6 << u"/orvia_tube/my/detail"_s << u"/orvia_tube/my/all"_s << true;
        QTest::addRow("cloud home") << 7 << u"/home/detail"_s << u"/home/all"_s << true;
        QTest::addRow("music library") << 8 << u"/music/detail"_s << u"/music/all"_s << false;
        QTest::addRow("video library") << 9 << u"/video/detail"_s << u"/video/all"_s << false;
        QTest::addRow("classic videos")
            << 10 << u"/orvia_tube/classic/detail"_s << u"/orvia_tube/classic/all"_s << true;
    }
    void everyConstructorFillsItsRoutes()
    {
        QFETCH(int, which);
        QFETCH(QString, detail);
        QFETCH(QString, viewAll);
        QFETCH(bool, shares);
        FakeContentSource source;
        using Make = ContentProvider (*)(ContentRepository &);
        const Make makers[] = {tidalContentProvider, qobuzContentProvider, bugsContentProvider,
            kugouContentProvider, appleMusicContentProvider, vuruzIridoContentProvider,
            ziruzIruzMyContentProvider, orviaHomeContentProvider, musicContentProvider,
            videoContentProvider, ziruzIruzClassicContentProvider};
        const ContentProvider provider = makers[which](source);
        // Compares addresses, so the provider has to refer to the very repository it was given.
        // The cast gives both sides the same pointer type.
        QCOMPARE(&provider.source(), static_cast<ContentRepository *>(&source));
        QCOMPARE(provider.detailRoute(), detail);
        QCOMPARE(provider.viewAllRoute(), viewAll);
        QCOMPARE(provider.supportsShare(), shares);
    }

    void fileProvidersFollowTheVideoFlag_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("isVideo");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("viewAll");
        using K = ContentProviderKind;
        QTest::addRow("folder, video")
            << int(K::FolderFile) << true << u"/video/detail"_s << u"/video/all"_s;
        QTest::addRow("folder, music")
            << int(K::FolderFile) << false << u"/music/detail"_s << u"/music/all"_s;
        QTest::addRow("smb, video")
            << int(K::SmbFile) << true << u"/video/detail"_s << u"/video/all"_s;
        // The flag picks the video routes for folder and SMB files, but is ignored for DLNA.
        QTest::addRow("dlna, video: still music")
            << int(K::DlnaFile) << true << u"/music/detail"_s << u"/music/all"_s;
    }
    void fileProvidersFollowTheVideoFlag()
    {
        QFETCH(int, kind);
        QFETCH(bool, isVideo);
        QFETCH(QString, detail);
        QFETCH(QString, viewAll);
        // The id stays "VIDEO" even in rows that expect music routes, because it comes from the
        // repository and not from the kind or the flag.
        auto repository = std::make_shared<FakeContentSource>(u"VIDEO"_s);
        // Watches the repository without keeping it alive. It has to be taken before the move
        // below, which hands over the test's only owning pointer; if the test kept one, the last
        // check would fail.
        const std::weak_ptr<FakeContentSource> watched = repository;
        {
            const ContentProvider provider
                = ContentProvider::file(ContentProviderKind(kind), std::move(repository), isVideo);
            // The checks run on a copy, which must carry the routes and keep the repository alive
            // too. Both providers end with this block, and the repository with them.
            const ContentProvider copy = provider;
            QCOMPARE(copy.detailRoute(), detail);
            QCOMPARE(copy.viewAllRoute(), viewAll);
            QCOMPARE(copy.id(), u"VIDEO"_s);
            QVERIFY(!copy.supportsShare());
            QVERIFY(!watched.expired());
        }
        // The file provider owned its repository.
        QVERIFY(watched.expired());
    }

    void routeLookupsMatchTheTagExactly_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("home");
        QTest::addRow("TIDAL") << u"TIDAL"_s << u"/content/detail"_s << u"/tidal"_s;
        // Here case matters: "tidal" gets no route, whereas "tidal_video" still finds a provider
        // in the tag table.
        QTest::addRow("tidal, lower case") << u"tidal"_s << u"<none>"_s << u"<none>"_s;
        // The video tags have a detail route but no home route; only the bare service tag has
        // both.
        QTest::addRow("TIDAL_VIDEO") << u"TIDAL_VIDEO"_s << u"/content/detail"_s << u"<none>"_s;
        QTest::addRow("QOBUZ") << u"QOBUZ"_s << u"/qobuz/detail"_s << u"/qobuz"_s;
        QTest::addRow("BUGS") << u"BUGS"_s << u"/bugs/detail"_s << u"/bugs"_s;
        QTest::addRow("BUGS_MV") << u"BUGS_MV"_s << u"/bugs/detail"_s << u"<none>"_s;
        QTest::addRow("BUGS_VIDEO") << u"BUGS_VIDEO"_s << u"/bugs/detail"_s << u"<none>"_s;
        QTest::addRow("APPLE_MUSIC")
            << u"APPLE_MUSIC"_s << u"/apple_music/detail"_s << u"/apple_music"_s;
        QTest::addRow("KUGOU") << u"KUGOU"_s << u"/kugou/detail"_s << u"/kugou"_s;
        QTest::addRow("ORVIA") << u"ORVIA"_s << u"/home/detail"_s << u"<none>"_s;
        QTest::addRow("UNITED") << u"UNITED"_s << u"/home/detail"_s << u"<none>"_s;
        QTest::addRow("MUSIC") << u"MUSIC"_s << u"/music/detail"_s << u"<none>"_s;
        QTest::addRow("VIDEO") << u"VIDEO"_s << u"/video/detail"_s << u"<none>"_s;
        // Its provider does have a detail route, /orvia_tube/my/detail, but this lookup by tag
        // does not give it.
        QTest::addRow("ZIRUZIRUZ: no detail route") << u"ZIRUZIRUZ"_s << u"<none>"_s << u"<none>"_s;
        QTest::addRow("YOUTUBE: no detail route") << u"YOUTUBE"_s << u"<none>"_s << u"<none>"_s;
        QTest::addRow("CD") << u"CD"_s << u"<none>"_s << u"<none>"_s;
    }
    void routeLookupsMatchTheTagExactly()
    {
        QFETCH(QString, source);
        QFETCH(QString, detail);
        QFETCH(QString, home);
        QCOMPARE(optionalText(detailRouteForSource(source)), detail);
        QCOMPARE(optionalText(homeRouteForSource(source)), home);
    }
};

ORVIA_TEST(ContentProviderTest)

} // namespace orvia::test

#include "content_provider_test.moc"

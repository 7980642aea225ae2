/*
 * Checks four decisions behind the action sheet: which actions an item gets and in what order,
 * whether a track's playability has to be tested, which guarded service an item belongs to, and
 * which label key that service has. Each row of the action table pairs an item built from a short
 * JSON text with a set of facts, which starts from a signed-in default and is changed by small
 * functions. The test slot passes both to moreSheetActions, turns the result into names and
 * compares the whole list, so a missing, extra or misplaced entry fails the row. The other three
 * tables call their functions directly and share the same item and facts helpers.
 */
#include "orvia_one/shared/content/action_sheet/more_sheet_inputs.h"
#include "orvia_one/shared/content/service_login_guard.h"
#include "test_registry.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

// Qt Test stores the cells of a table through the meta-type system, so the facts must be known to
// it. The macro specialises a Qt template, which is why it stands at global scope, before the
// orvia namespaces open.
Q_DECLARE_METATYPE(orvia::MoreSheetFacts)

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using I = MoreSheetSource;

// Every single quote in the text becomes a double quote, so a value in a table cannot hold an
// apostrophe. Text that does not parse gives an empty object instead of an error: a typo in a row
// shows up as an item without any fields, and so as an unexpected list of actions.
ContentItem itemOf(ContentItemKind kind, const char *raw, const QString &subtitle = {})
{
    ContentItem item;
    item.kind = kind;
    item.id = u"i1"_s;
    item.title = u"Title"_s;
    item.subtitle = subtitle;
    // The tables write JSON with single quotes, which keeps them readable without raw strings.
    item.raw = parseJson(QByteArray(raw).replace('\'', '"')).value_or(Json::object());
    return item;
}

// A sheet opened through `provider`'s state holder, by a signed-in member ("m1") on a streamer
// of API version 3, where the provider shares links.
MoreSheetFacts on(const char *provider, I interceptor = I::other)
{
    MoreSheetFacts facts;
    facts.providerId = QString::fromLatin1(provider);
    // The item is played through the provider that lists it, unless a row overwrites this field
    // afterwards, as the rows for the cloud home do.
    facts.playProviderId = facts.providerId;
    facts.interceptor = interceptor;
    facts.supportsShare = true;
    facts.isSignedIn = true;
    // Rows about ownership rely on this id: a cloud playlist whose ownerId is "m1" belongs to the
    // member, one with "m2" does not.
    facts.orviaId = u"m1"_s;
    facts.deviceApiVersion = 3;
    return facts;
}

// Takes the facts by value and returns the changed copy, so a shared base such as `library` or
// `tidal` stays as it was for the rows that follow. The change can be a lambda or a plain function
// such as withRelated.
template<typename Change>
MoreSheetFacts with(MoreSheetFacts facts, Change change)
{
    change(facts);
    return facts;
}

// The index counts from zero. The rows expect the from-here actions at 0 of 1 and 1 of 3, but not
// at 3 of 3, which lies past the end.
void fromList(MoreSheetFacts &facts, int index, int count)
{
    facts.index = index;
    facts.siblingCount = count;
}

// The album is a whole item, while the artist is only a flag. Tidal tracks need both facts before
// goAlbum and goArtist are expected.
void withRelated(MoreSheetFacts &facts)
{
    facts.relatedAlbum = itemOf(ContentItemKind::album, "{'source':'X'}");
    facts.hasRelatedArtist = true;
}

// The predicate answers true for every service but the named one, so a row signs out of one
// service and stays signed in to the rest. The comparison is exact, including case. The name is
// captured by value, so the predicate can outlive the argument.
ServiceLoggedIn signedOutOf(const QString &service)
{
    return [service](const QString &source) { return source != service; };
}

// Keeps the order of the actions, because the order on the sheet is part of what is tested.
// Comparing names also lets a failed row print words instead of enum numbers.
QStringList names(const QList<MoreAction> &actions)
{
    QStringList out;
    for (MoreAction action : actions)
        out.append(moreActionName(action));
    return out;
}

// The queue actions in the order the sheet shows them. Rows put this list first and append the
// rest, which builds a new list and leaves the constant alone.
const QStringList Queue{u"queueLast"_s, u"queueClean"_s, u"queueDirect"_s, u"queueNext"_s};
// Expected directly after Queue and never without it: a track that loses its queue actions loses
// these too, even when its place in the list is known.
const QStringList FromHere{u"playFromHere"_s, u"cleanFromHere"_s, u"endFromHere"_s};

// The player's track: its own rule set, chosen by the play type.
void addPlayerRows()
{
    const auto track = ContentItemKind::track;
    const auto video = ContentItemKind::video;
    // Gives each player row a related album, a related artist and place 0 of 5 in a list. No
    // player row expects a queue or from-here action, so the table also proves that the list
    // position has no effect on the playing track.
    const auto playing = [](const char *provider, const char *playType) {
        return with(on(provider), [playType](MoreSheetFacts &f) {
            f.isNowPlaying = true;
            f.playbackPlayType = QString::fromLatin1(playType);
            withRelated(f);
            fromList(f, 0, 5);
        });
    };

    // The empty list belongs to the player alone. The same source opened from a list gets fileInfo
    // and metaInfo.
    QTest::addRow("player: the streamer's video player offers nothing")
        << itemOf(video, "{'source':'VIDEO'}") << playing("VIDEO", "video") << QStringList{};
    // The play type is written in lower case here and still selects the video service's rules. The
    // channelId brings subscribeInfo, which follows addPlaylist in the player but precedes it on a
    // sheet opened from a list.
    QTest::addRow("player: video service with its channel")
        << itemOf(video, "{'source':'ZIRUZIRUZ','channelId':'UC1'}")
        << playing("ZIRUZIRUZ", "ziruziruz")
        << QStringList{u"addPlaylist"_s, u"subscribeInfo"_s, u"share"_s};
    QTest::addRow("player: tidal video")
        << itemOf(video, "{'source':'TIDAL_VIDEO'}") << playing("TIDAL", "TIDAL_VIDEO")
        << QStringList{u"addPlaylist"_s, u"share"_s};
    // The facts say that the provider shares links and that a related album exists, yet neither
    // share nor goAlbum may appear.
    QTest::addRow("player: bugs music video never shares")
        << itemOf(video, "{'source':'BUGS_MV'}") << playing("BUGS", "BUGS_MV")
        << QStringList{u"goArtist"_s, u"feed"_s};
    // fileInfo depends on the isFile value: the number 1 counts as a direct file, while the text
    // 'yes' in the next row does not and leaves only addPlaylist and goAlbum.
    QTest::addRow("player: library file played directly")
        << itemOf(track, "{'source':'MUSIC','mDirectFileInfo':{'isFile':1}}")
        << playing("MUSIC", "MUSIC") << QStringList{u"addPlaylist"_s, u"fileInfo"_s, u"goAlbum"_s};
    QTest::addRow("player: library track that is no direct file")
        << itemOf(track, "{'source':'MUSIC','mDirectFileInfo':{'isFile':'yes'}}")
        << playing("MUSIC", "MUSIC") << QStringList{u"addPlaylist"_s, u"goAlbum"_s};
    QTest::addRow("player: tidal")
        << itemOf(track, "{'source':'TIDAL'}") << playing("TIDAL", "tidal")
        << QStringList{u"goAlbum"_s, u"goArtist"_s, u"goTrackRadio"_s, u"addPlaylist"_s, u"feed"_s,
               u"share"_s};
    // Signing out of the service removes goTrackRadio and nothing else, so the other five entries
    // of the row above must survive.
    QTest::addRow("player: tidal signed out keeps no radio") << itemOf(
        track, "{'source':'TIDAL'}") << with(playing("TIDAL", "TIDAL"), [](MoreSheetFacts &f) {
        f.isServiceLoggedIn = signedOutOf(u"TIDAL"_s);
    }) << QStringList{u"goAlbum"_s, u"goArtist"_s, u"addPlaylist"_s, u"feed"_s, u"share"_s};
    // The play type BUGS_VIDEO gets the same rules as BUGS. One entry in `mvs` is enough to add
    // bugsMvs; the Bugs row at the end of this function has none and lacks that action.
    QTest::addRow("player: bugs with music videos")
        << itemOf(track, "{'source':'BUGS','mvs':[1]}") << playing("BUGS", "BUGS_VIDEO")
        << QStringList{u"goAlbum"_s, u"goArtist"_s, u"bugsMvs"_s, u"lyrics"_s, u"addPlaylist"_s,
               u"feed"_s, u"share"_s};
    QTest::addRow("player: kugou")
        << itemOf(track, "{'source':'KUGOU'}") << playing("KUGOU", "KUGOU")
        << QStringList{
               u"goAlbum"_s, u"goArtist"_s, u"lyrics"_s, u"addPlaylist"_s, u"feed"_s, u"share"_s};
    QTest::addRow("player: qobuz")
        << itemOf(track, "{'source':'QOBUZ'}") << playing("QOBUZ", "QOBUZ")
        << QStringList{u"goAlbum"_s, u"goArtist"_s, u"addPlaylist"_s, u"feed"_s, u"goRadio"_s,
               u"trackDetails"_s, u"share"_s};
    // A play type without rules of its own falls back to a common set. With the member signed out,
    // feed is missing, while share stays because it does not depend on that account.
    QTest::addRow("player: any other play type, signed out of the maker's account")
        << itemOf(track, "{'source':'DLNA'}")
        << with(playing("DLNA", "DLNA"), [](MoreSheetFacts &f) { f.isSignedIn = false; })
        << QStringList{u"goAlbum"_s, u"goArtist"_s, u"addPlaylist"_s, u"share"_s};
    // The provider is the cloud home and the playback's play type is reset to no value, so only
    // the item's source 'kugou' can select the rules. The expected list equals that of the Kugou
    // row above, lyrics included.
    QTest::addRow("player: without a playback the item's source is the play type")
        << itemOf(track, "{'source':'kugou'}")
        << with(playing("ORVIA_HOME", ""), [](MoreSheetFacts &f) { f.playbackPlayType.reset(); })
        << QStringList{
               u"goAlbum"_s, u"goArtist"_s, u"lyrics"_s, u"addPlaylist"_s, u"feed"_s, u"share"_s};
    // Opened from a list, a playlist with a playlist_id counts as the member's own and loses
    // share. In the player the play type decides, so it gets the full Bugs track set.
    QTest::addRow("player: the player's own bugs playlist still shares")
        << itemOf(ContentItemKind::playlist, "{'source':'BUGS','playlist_id':3}")
        << playing("BUGS", "BUGS")
        << QStringList{
               u"goAlbum"_s, u"goArtist"_s, u"lyrics"_s, u"addPlaylist"_s, u"feed"_s, u"share"_s};
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test pairs each slot with the slot of the same name plus "_data" and runs the latter first to
// fill the table, so the two must be renamed together. As the class is defined in a source file,
// the generated moc file has to be included at the end, or its meta-object code would be missing.
class MoreSheetDecisionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sheetActions_data()
    {
        // The column names must match the QFETCH lines in sheetActions, and each row must stream
        // its cells in this order and with these exact types. Qt checks this when the test runs,
        // not when it is compiled.
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<MoreSheetFacts>("facts");
        QTest::addColumn<QStringList>("expected");

        const auto album = ContentItemKind::album;
        const auto playlist = ContentItemKind::playlist;
        const auto mix = ContentItemKind::mix;
        const auto artist = ContentItemKind::artist;
        const auto composer = ContentItemKind::composer;
        const auto track = ContentItemKind::track;
        const auto video = ContentItemKind::video;

        // The streamer's video library, categories and unknown kinds.
        QTest::addRow("video library: even a playlist gets file and meta information")
            << itemOf(playlist, "{'source':'VIDEO'}") << on("VIDEO")
            << QStringList{u"fileInfo"_s, u"metaInfo"_s};
        // The item's source decides here, not the provider: listed through the cloud home, the
        // track still gets the two information entries and no queue action.
        QTest::addRow("video-library track listed through another provider") << itemOf(track,
            "{'source':'VIDEO'}") << on("ORVIA_HOME") << QStringList{u"fileInfo"_s, u"metaInfo"_s};
        QTest::addRow("category") << itemOf(ContentItemKind::category, "{'source':'TIDAL'}")
                                  << on("TIDAL") << QStringList{};
        QTest::addRow("unknown kind") << itemOf(ContentItemKind::unknown, "{'source':'TIDAL'}")
                                      << on("TIDAL") << QStringList{};

        // The streamer's music library.
        const MoreSheetFacts library = with(on("MUSIC", I::musicLibrary), [](MoreSheetFacts &f) {
            // Index 1 of 3 lies inside the list, so playable tracks built on these facts expect
            // the from-here actions. The related album and artist are set as well, yet library
            // tracks must not offer goAlbum or goArtist.
            fromList(f, 1, 3);
            withRelated(f);
        });
        // The '#abi' value is what brings metaInfo: the library tracks below that lack it end with
        // fileInfo.
        const ContentItem libraryTrack = itemOf(track, "{'source':'MUSIC','#abi':'7'}");
        QTest::addRow("library track from its list")
            << libraryTrack << library
            << Queue + FromHere + QStringList{u"addPlaylist"_s, u"fileInfo"_s, u"metaInfo"_s};
        // An unplayable file loses all seven entries, four for the queue and three from here, and
        // keeps those that do not play anything.
        QTest::addRow("library track the streamer cannot play")
            << libraryTrack << with(library, [](MoreSheetFacts &f) { f.trackPlayable = false; })
            << QStringList{u"addPlaylist"_s, u"fileInfo"_s, u"metaInfo"_s};
        // Playing through the cloud home cancels the playability fact, so the list is the same as
        // for a playable track. The provider name is in lower case, which must not matter.
        QTest::addRow("unplayable library track played through the cloud home")
            << libraryTrack
            << with(library,
                   [](MoreSheetFacts &f) {
                       f.trackPlayable = false;
                       f.playProviderId = u"orvia_home"_s;
                   })
            << Queue + FromHere + QStringList{u"addPlaylist"_s, u"fileInfo"_s, u"metaInfo"_s};
        QTest::addRow("USB file is never tested for playability")
            << itemOf(track, "{'source':'MUSIC','type':'extMusic'}")
            << with(library, [](MoreSheetFacts &f) { f.trackPlayable = false; })
            << Queue + FromHere + QStringList{u"addPlaylist"_s, u"fileInfo"_s};
        QTest::addRow("library track without its list")
            << itemOf(track, "{'source':'MUSIC'}") << on("music", I::musicLibrary)
            << Queue + QStringList{u"addPlaylist"_s, u"fileInfo"_s};
        // With 3 siblings the valid indexes are 0 to 2. Index 3 drops the from-here actions but
        // leaves the plain queue actions in place.
        QTest::addRow("row index past the end of the list")
            << itemOf(track, "{'source':'MUSIC'}")
            << with(on("MUSIC", I::musicLibrary), [](MoreSheetFacts &f) { fromList(f, 3, 3); })
            << Queue + QStringList{u"addPlaylist"_s, u"fileInfo"_s};
        // The base facts hold a list position, but an album gets no from-here actions. For albums
        // metaInfo depends on '#abi'; for artists, in the next row, on '#ari'.
        QTest::addRow("library album with its library id")
            << itemOf(album, "{'source':'MUSIC','#abi':'3'}") << library
            << Queue + QStringList{u"addPlaylist"_s, u"goArtist"_s, u"metaInfo"_s};
        QTest::addRow("library artist with its library id")
            << itemOf(artist, "{'source':'MUSIC','#ari':'4'}") << library
            << Queue + QStringList{u"addPlaylist"_s, u"metaInfo"_s};

        // Tidal.
        const MoreSheetFacts tidal = with(on("TIDAL", I::tidal), withRelated);
        // This row and the three after it fix when a favourite album can be removed: the item must
        // have media metadata, and no tag in it may be the hi-res lossless one, whatever its case.
        // The tag LOSSLESS alone does not block removal.
        QTest::addRow("tidal favourite album") << itemOf(
            album, "{'source':'TIDAL','_tidalFavorite':true,'mediaMetadata':{'tags':['LOSSLESS']}}")
                                               << tidal
                                               << Queue
                + QStringList{
                    u"addPlaylist"_s, u"goArtist"_s, u"feed"_s, u"removeFavorite"_s, u"share"_s};
        QTest::addRow("hi-res lossless tidal favourite album") << itemOf(album,
            "{'source':'TIDAL','_tidalFavorite':true,'mediaMetadata':{'tags':['hires_lossless']}}")
                                                               << tidal
                                                               << Queue
                + QStringList{u"addPlaylist"_s, u"goArtist"_s, u"feed"_s, u"share"_s};
        // Missing metadata and metadata without tags give different results: here removeFavorite
        // is left out, while the empty object in the next row is enough to offer it.
        QTest::addRow("tidal favourite album without media metadata")
            << itemOf(album, "{'source':'TIDAL','_tidalFavorite':true}") << tidal
            << Queue + QStringList{u"addPlaylist"_s, u"goArtist"_s, u"feed"_s, u"share"_s};
        QTest::addRow("tidal favourite album whose metadata lists no tags")
            << itemOf(album, "{'source':'TIDAL','_tidalFavorite':true,'mediaMetadata':{}}") << tidal
            << Queue
                + QStringList{
                    u"addPlaylist"_s, u"goArtist"_s, u"feed"_s, u"removeFavorite"_s, u"share"_s};
        // Ownership is a callback on the item. This one says yes to every item, so differences
        // between the rows using it come from the items themselves.
        const MoreSheetFacts tidalOwner = with(tidal,
            [](MoreSheetFacts &f) { f.ownsPlaylist = [](const ContentItem &) { return true; }; });
        // Ownership alone brings deletePlaylist. editPlaylist also needs the '_tidalMyPlaylist'
        // mark, as the mix in the next row shows by lacking both.
        QTest::addRow("owned tidal playlist marked editable")
            << itemOf(playlist, "{'source':'TIDAL','type':'USER','_tidalMyPlaylist':true}")
            << tidalOwner
            << Queue
                + QStringList{u"addPlaylist"_s, u"feed"_s, u"editPlaylist"_s, u"deletePlaylist"_s,
                    u"share"_s};
        QTest::addRow("owned tidal mix without the edit mark")
            << itemOf(mix, "{'source':'TIDAL','type':'USER'}") << tidalOwner
            << Queue + QStringList{u"addPlaylist"_s, u"feed"_s, u"deletePlaylist"_s, u"share"_s};
        // For a playlist, the favourite mark is enough to offer removeFavorite when the member is
        // not the owner. Unlike an album, it needs no media metadata.
        QTest::addRow("someone else's tidal playlist in the favourites")
            << itemOf(playlist, "{'source':'TIDAL','type':'EDITORIAL','_tidalFavorite':true}")
            << with(tidal,
                   [](MoreSheetFacts &f) {
                       f.ownsPlaylist = [](const ContentItem &) { return false; };
                   })
            << Queue + QStringList{u"addPlaylist"_s, u"feed"_s, u"removeFavorite"_s, u"share"_s};
        // An exception from the ownership callback must not leave moreSheetActions. Ownership is
        // then unknown, so neither deletePlaylist nor removeFavorite is offered, and the rest of
        // the sheet stays complete.
        QTest::addRow("tidal ownership test failing")
            << itemOf(playlist, "{'source':'TIDAL','type':'EDITORIAL','_tidalFavorite':true}")
            << with(tidal,
                   [](MoreSheetFacts &f) {
                       f.ownsPlaylist = [](const ContentItem &) -> bool {
                           throw std::runtime_error("no session");
                       };
                   })
            << Queue + QStringList{u"addPlaylist"_s, u"feed"_s, u"share"_s};
        // The callback would say yes and the edit mark is set, yet neither editing nor deleting is
        // offered. feed is missing too, so only addPlaylist and share follow the queue.
        QTest::addRow("tidal playlist with a content behaviour is not asked")
            << itemOf(playlist, "{'source':'TIDAL','contentBehavior':'x','_tidalMyPlaylist':true}")
            << tidalOwner << Queue + QStringList{u"addPlaylist"_s, u"share"_s};
        // Tracks list feed before addPlaylist, while albums and playlists list it after. The order
        // of the expected names must follow the kind of the item.
        QTest::addRow("tidal track from its list")
            << itemOf(track, "{'source':'TIDAL'}")
            << with(tidal, [](MoreSheetFacts &f) { fromList(f, 0, 2); })
            << Queue + FromHere
                + QStringList{u"feed"_s, u"addPlaylist"_s, u"goAlbum"_s, u"goArtist"_s, u"share"_s};
        // Without the service login nothing can be queued or played from here, although index 0 of
        // 2 is valid. The five other entries stay.
        QTest::addRow("tidal track with tidal signed out") << itemOf(
            track, "{'source':'TIDAL'}") << with(tidal, [](MoreSheetFacts &f) {
            fromList(f, 0, 2);
            f.isServiceLoggedIn = signedOutOf(u"TIDAL"_s);
        }) << QStringList{u"feed"_s, u"addPlaylist"_s, u"goAlbum"_s, u"goArtist"_s, u"share"_s};
        // Named by its type, it is still signed out; its library source keeps it from sharing.
        QTest::addRow("tidal track named by its type under a library source")
            << itemOf(track, "{'source':'music','type':'TIDAL'}")
            << with(tidal, [](MoreSheetFacts &f) { f.isServiceLoggedIn = signedOutOf(u"TIDAL"_s); })
            << QStringList{u"feed"_s, u"addPlaylist"_s, u"goAlbum"_s, u"goArtist"_s};
        // The clientKey removes goAlbum and goArtist even though the facts hold a related album
        // and artist. The type 'video' in the next row has the same effect.
        QTest::addRow("cloud member entry of a tidal track")
            << itemOf(track, "{'source':'TIDAL','clientKey':' ck '}") << tidal
            << Queue + QStringList{u"feed"_s, u"addPlaylist"_s, u"share"_s};
        QTest::addRow("tidal video listed among tracks")
            << itemOf(track, "{'source':'TIDAL','type':'video'}") << tidal
            << Queue + QStringList{u"feed"_s, u"addPlaylist"_s, u"share"_s};
        // These two flags come from the caller and outrank the related album and artist that the
        // base facts provide.
        QTest::addRow("album and artist not offered by the caller") << itemOf(
            track, "{'source':'TIDAL'}") << with(tidal, [](MoreSheetFacts &f) {
            f.hasAlbumOverride = false;
            f.hasArtistOverride = false;
        }) << Queue + QStringList{u"feed"_s, u"addPlaylist"_s, u"share"_s};
        QTest::addRow("tidal artist")
            << itemOf(artist, "{'source':'TIDAL'}") << tidal
            << Queue + QStringList{u"addPlaylist"_s, u"feed"_s, u"goArtistRadio"_s, u"share"_s};
        // A composer is treated like an artist. Signing out removes the queue actions and
        // goArtistRadio together.
        QTest::addRow("tidal artist radio needs tidal signed in")
            << itemOf(composer, "{'source':'TIDAL'}")
            << with(tidal, [](MoreSheetFacts &f) { f.isServiceLoggedIn = signedOutOf(u"TIDAL"_s); })
            << QStringList{u"addPlaylist"_s, u"feed"_s, u"share"_s};

        // Qobuz.
        const MoreSheetFacts qobuz = with(on("QOBUZ", I::qobuz), [](MoreSheetFacts &f) {
            // Only the artist is set, not an album, so the track row below has to add its own
            // related album before goAlbum can appear.
            f.hasRelatedArtist = true;
            f.qobuzUserId = u"9"_s;
        });
        const ContentItem qobuzAlbum
            = itemOf(album, "{'source':'QOBUZ','downloadable_format_ids':[5,6]}");
        // The format ids make the album downloadable. The next row lowers the streamer's API
        // version from 3 to 2 and must lose download and nothing else.
        QTest::addRow("purchasable qobuz album") << qobuzAlbum << qobuz
                                                 << Queue
                + QStringList{u"addPlaylist"_s, u"goArtist"_s, u"feed"_s, u"goRadio"_s,
                    u"trackDetails"_s, u"seeLabel"_s, u"download"_s, u"share"_s};
        QTest::addRow("purchasable qobuz album on a streamer of API version 2")
            << qobuzAlbum << with(qobuz, [](MoreSheetFacts &f) { f.deviceApiVersion = 2; })
            << Queue
                + QStringList{u"addPlaylist"_s, u"goArtist"_s, u"feed"_s, u"goRadio"_s,
                    u"trackDetails"_s, u"seeLabel"_s, u"share"_s};
        // The track has no format ids of its own, so download can come only from the related
        // album's list [5]. The same album also brings goAlbum.
        QTest::addRow("qobuz track bought through its album")
            << itemOf(track, "{'source':'QOBUZ'}")
            << with(qobuz,
                   [](MoreSheetFacts &f) {
                       f.relatedAlbum = itemOf(album, "{'downloadable_format_ids':[5]}");
                   })
            << Queue
                + QStringList{u"feed"_s, u"addPlaylist"_s, u"goAlbum"_s, u"goArtist"_s,
                    u"goRadio"_s, u"trackDetails"_s, u"download"_s, u"share"_s};
        // The owner's id is the number 9 and the member's id the text "9". An owned playlist gains
        // edit and delete but loses feed.
        QTest::addRow("qobuz playlist of the member")
            << itemOf(playlist, "{'source':'QOBUZ','owner':{'id':9,'name':'me'}}")
            << with(qobuz,
                   [](MoreSheetFacts &f) {
                       f.ownsPlaylist = [](const ContentItem &) { return true; };
                   })
            << Queue
                + QStringList{u"addPlaylist"_s, u"editPlaylist"_s, u"deletePlaylist"_s, u"share"_s};
        // The owner id again equals the member's, but the owner is named ' Qobuz ', with spaces
        // around it. The playlist must get feed and no edit or delete entry.
        QTest::addRow("qobuz's own playlist is not the member's")
            << itemOf(playlist, "{'source':'QOBUZ','owner':{'id':9,'name':' Qobuz '}}") << qobuz
            << Queue + QStringList{u"addPlaylist"_s, u"feed"_s, u"share"_s};
        // A weekly playlist can only be queued or added to a playlist: feed and share stay away
        // although the account and the provider would allow them.
        QTest::addRow("qobuz weekly playlist")
            << itemOf(playlist, "{'source':'QOBUZ','type':'weekly'}") << qobuz
            << Queue + QStringList{u"addPlaylist"_s};
        QTest::addRow("qobuz artist")
            << itemOf(artist, "{'source':'QOBUZ'}") << qobuz
            << Queue + QStringList{u"addPlaylist"_s, u"feed"_s, u"goRadio"_s, u"share"_s};
        QTest::addRow("qobuz radio needs qobuz signed in")
            << itemOf(artist, "{'source':'QOBUZ'}")
            << with(qobuz, [](MoreSheetFacts &f) { f.isServiceLoggedIn = signedOutOf(u"QOBUZ"_s); })
            << QStringList{u"addPlaylist"_s, u"feed"_s, u"share"_s};

        // Kugou, Bugs, Apple Music.
        QTest::addRow("kugou playlist of the member is deleted, never edited") << itemOf(
            playlist, "{'source':'KUGOU'}") << with(on("KUGOU", I::kugou), [](MoreSheetFacts &f) {
            // The callback says yes, but this service gets only deletePlaylist. feed stays, unlike
            // on an owned Qobuz playlist.
            f.ownsPlaylist = [](const ContentItem &) { return true; };
        }) << Queue + QStringList{u"addPlaylist"_s, u"feed"_s, u"deletePlaylist"_s, u"share"_s};
        QTest::addRow("kugou track")
            << itemOf(track, "{'source':'KUGOU'}") << on("KUGOU", I::kugou)
            << Queue + QStringList{u"feed"_s, u"addPlaylist"_s, u"lyrics"_s, u"share"_s};
        // No ownership callback is set: the playlist_id itself marks the playlist as the member's,
        // which adds deletePlaylist and removes feed and share. In the next row '_bugsMyAlbum'
        // does the same through another provider.
        QTest::addRow("bugs album of the member")
            << itemOf(playlist, "{'source':'BUGS','playlist_id':12}") << on("BUGS", I::bugs)
            << Queue + QStringList{u"addPlaylist"_s, u"deletePlaylist"_s};
        QTest::addRow("bugs album of the member listed through the cloud home")
            << itemOf(playlist, "{'source':'BUGS','_bugsMyAlbum':true}") << on("ORVIA_HOME")
            << Queue + QStringList{u"addPlaylist"_s, u"deletePlaylist"_s};
        // The 'musicpd' record is what allows feed and share. The following row is the same
        // playlist without it and keeps only addPlaylist.
        QTest::addRow("bugs music-PD playlist")
            << itemOf(playlist, "{'source':'BUGS','musicpd':{'id':1}}") << on("BUGS", I::bugs)
            << Queue + QStringList{u"addPlaylist"_s, u"feed"_s, u"share"_s};
        QTest::addRow("bugs playlist that is no music-PD one keeps no share") << itemOf(playlist,
            "{'source':'BUGS'}") << on("BUGS", I::bugs) << Queue + QStringList{u"addPlaylist"_s};
        QTest::addRow("bugs track with music videos")
            << itemOf(track, "{'source':'BUGS','mvs':[{'id':1}]}") << on("BUGS", I::bugs)
            << Queue + QStringList{u"feed"_s, u"addPlaylist"_s, u"bugsMvs"_s, u"share"_s};
        // An empty `mvs` array counts as no videos, so bugsMvs is absent. share is allowed here,
        // while the player refuses it for the same source.
        QTest::addRow("bugs music video with an empty video list")
            << itemOf(track, "{'source':'BUGS_MV','mvs':[]}") << on("BUGS", I::bugs)
            << Queue + QStringList{u"feed"_s, u"addPlaylist"_s, u"share"_s};
        QTest::addRow("apple music library playlist")
            << itemOf(playlist, "{'source':'APPLE_MUSIC','type':'library-playlists'}")
            << on("APPLE_MUSIC") << Queue + QStringList{u"addPlaylist"_s};
        QTest::addRow("apple music library album")
            << itemOf(album, "{'source':'APPLE_MUSIC','type':'library-albums'}")
            << on("APPLE_MUSIC") << Queue + QStringList{u"addPlaylist"_s, u"share"_s};

        // The maker's cloud playlists, and tracks inside playlists.
        QTest::addRow("own cloud playlist shared with everybody")
            << itemOf(playlist, "{'source':'ORVIA','isOrvia':true,'ownerId':'m1','share':'ALL'}")
            << on("ORVIA_HOME")
            << Queue + QStringList{u"feed"_s, u"editPlaylist"_s, u"deletePlaylist"_s, u"share"_s};
        // With a foreign owner and a private setting nothing is left but the queue: neither feed,
        // edit, delete nor share.
        QTest::addRow("someone else's private cloud playlist") << itemOf(
            playlist, "{'source':'ORVIA','isOrvia':true,'ownerId':'m2','share':'PRIVATE'}")
                                                               << on("ORVIA_HOME") << Queue;
        // The ownerId 'm1' matches nobody once the member's id is cleared, so feed, edit and
        // delete go. share remains, as the playlist is open to everybody.
        QTest::addRow("own cloud playlist while signed out")
            << itemOf(playlist, "{'source':'ORVIA','isOrvia':true,'ownerId':'m1','share':'ALL'}")
            << with(on("ORVIA_HOME"),
                   [](MoreSheetFacts &f) {
                       f.isSignedIn = false;
                       f.orviaId.clear();
                   })
            << Queue + QStringList{u"share"_s};
        const ContentItem ownCloudPlaylist
            = itemOf(playlist, "{'source':'ORVIA','isOrvia':true,'ownerId':'m1'}");
        // The lambda captures the playlist by reference, which is fine because with() calls it at
        // once. On the playlist's own detail page deleteTrack takes the place of addPlaylist;
        // handed over as the parent, in the next row, the playlist adds deleteTrack and keeps
        // addPlaylist.
        QTest::addRow("track on the detail page of an own cloud playlist")
            << itemOf(track, "{'source':'TIDAL'}")
            << with(on("TIDAL"), [&](MoreSheetFacts &f) { f.detailHeader = ownCloudPlaylist; })
            << Queue + QStringList{u"feed"_s, u"deleteTrack"_s, u"share"_s};
        QTest::addRow("track handed an own cloud playlist as its parent")
            << itemOf(track, "{'source':'TIDAL'}")
            << with(on("TIDAL"), [&](MoreSheetFacts &f) { f.parentPlaylist = ownCloudPlaylist; })
            << Queue + QStringList{u"feed"_s, u"addPlaylist"_s, u"deleteTrack"_s, u"share"_s};
        // The owner mark and id are those of the member's own playlist. Only the kind differs, and
        // that alone must prevent deleteTrack.
        QTest::addRow("an album handed as the parent is no parent") << itemOf(
            track, "{'source':'TIDAL'}") << with(on("TIDAL"), [&](MoreSheetFacts &f) {
            f.parentPlaylist = itemOf(album, "{'isOrvia':true,'ownerId':'m1'}");
        }) << Queue + QStringList{u"feed"_s, u"addPlaylist"_s, u"share"_s};
        // The creator's id is the number 77 and the member's id the text "77", and the source is
        // in lower case; the track must still be deletable. The next row has creator 78, so
        // deleteTrack disappears.
        QTest::addRow("track of a tidal playlist the member created") << itemOf(
            track, "{'source':'TIDAL'}") << with(on("TIDAL"), [&](MoreSheetFacts &f) {
            f.parentPlaylist = itemOf(playlist, "{'source':'tidal','creator':{'id':77}}");
            f.tidalUserId = u"77"_s;
        }) << Queue + QStringList{u"feed"_s, u"addPlaylist"_s, u"deleteTrack"_s, u"share"_s};
        QTest::addRow("track of a tidal playlist someone else created") << itemOf(
            track, "{'source':'TIDAL'}") << with(on("TIDAL"), [&](MoreSheetFacts &f) {
            f.parentPlaylist = itemOf(playlist, "{'source':'TIDAL','creator':78}");
            f.tidalUserId = u"77"_s;
        }) << Queue + QStringList{u"feed"_s, u"addPlaylist"_s, u"share"_s};
        // Here the owner sits in a nested 'playlist' record, and its 'm1' matches the id set by
        // on().
        QTest::addRow("track of the member's video-service playlist") << itemOf(
            video, "{'source':'ZIRUZIRUZ'}") << with(on("ZIRUZIRUZ"), [&](MoreSheetFacts &f) {
            f.parentPlaylist = itemOf(playlist, "{'playlist':{'type':'youtube','ownerId':'m1'}}");
        }) << Queue + QStringList{u"addPlaylist"_s, u"deleteTrack"_s, u"feed"_s, u"share"_s};

        // The video service.
        const ContentItem channelVideo = itemOf(video, "{'source':'ZIRUZIRUZ','channelId':'UC1'}");
        // Index 0 of 1 is the smallest valid list, so even a single video gets the from-here
        // actions.
        QTest::addRow("video-service video with its channel, from its list")
            << channelVideo << with(on("ZIRUZIRUZ"), [](MoreSheetFacts &f) { fromList(f, 0, 1); })
            << Queue + FromHere
                + QStringList{u"subscribeInfo"_s, u"addPlaylist"_s, u"feed"_s, u"share"_s};
        QTest::addRow("channel entry left out by the caller")
            << channelVideo
            << with(on("ZIRUZIRUZ"), [](MoreSheetFacts &f) { f.showSubscribeInfo = false; })
            << Queue + QStringList{u"addPlaylist"_s, u"feed"_s, u"share"_s};
        // subscribeInfo does not depend on the service login; only the queue actions do.
        QTest::addRow("video-service video with the member signed out")
            << channelVideo
            << with(on("ZIRUZIRUZ"),
                   [](MoreSheetFacts &f) { f.isServiceLoggedIn = signedOutOf(u"ZIRUZIRUZ"_s); })
            << QStringList{u"subscribeInfo"_s, u"addPlaylist"_s, u"feed"_s, u"share"_s};
        QTest::addRow("video-service playlist")
            << itemOf(playlist, "{'source':'ZIRUZIRUZ'}") << on("ZIRUZIRUZ")
            << Queue + QStringList{u"share"_s};
        QTest::addRow("video of the music video service is not posted")
            << itemOf(video, "{'source':'YTMUSIC'}") << on("YTMUSIC")
            << Queue + QStringList{u"addPlaylist"_s, u"share"_s};

        // Sharing.
        QTest::addRow("provider without share links")
            << itemOf(album, "{'source':'TIDAL'}")
            << with(on("TIDAL"), [](MoreSheetFacts &f) { f.supportsShare = false; })
            << Queue + QStringList{u"addPlaylist"_s, u"feed"_s};
        // The type 'feed' blocks share although the provider supports it. In the next row the
        // content type 'networkMusic' does the same for a file.
        QTest::addRow("feed entry")
            << itemOf(album, "{'source':'TIDAL','type':'feed'}") << on("TIDAL")
            << Queue + QStringList{u"addPlaylist"_s, u"feed"_s};
        QTest::addRow("network-share file")
            << itemOf(track, "{'source':'DLNA','contentType':'networkMusic'}") << on("DLNA")
            << Queue + QStringList{u"feed"_s, u"addPlaylist"_s};
        // Only the flag is cleared and the member's id stays set, so the flag by itself must be
        // enough to remove feed. Queueing and sharing are not affected.
        QTest::addRow("nobody signed in to the maker's account posts nothing")
            << itemOf(track, "{'source':'DLNA'}")
            << with(on("DLNA"), [](MoreSheetFacts &f) { f.isSignedIn = false; })
            << Queue + QStringList{u"addPlaylist"_s, u"share"_s};

        // Adds to the same table, so it has to run after the three columns are declared.
        addPlayerRows();
    }
    void sheetActions()
    {
        QFETCH(ContentItem, item);
        QFETCH(MoreSheetFacts, facts);
        QFETCH(QStringList, expected);
        // Compares complete lists in order. A new action in moreSheetActions therefore needs a
        // change in every row where it can appear.
        QCOMPARE(names(moreSheetActions(item, facts)), expected);
    }

    // The login guard asks the playability test only where the sheet would otherwise offer a
    // queue action for a file the streamer may not play.
    void playabilityTest_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<MoreSheetFacts>("facts");
        QTest::addColumn<bool>("needed");

        const ContentItem track = itemOf(ContentItemKind::track, "{'source':'MUSIC'}");
        const MoreSheetFacts library = on("music", I::musicLibrary);
        // The one case that needs the test. The rows after it each break a condition and must
        // answer false, so a failure names the condition that was lost.
        QTest::addRow("library track") << track << library << true;
        QTest::addRow("through another interceptor") << track << on("MUSIC") << false;
        QTest::addRow("through another provider") << track << on("TIDAL", I::musicLibrary) << false;
        QTest::addRow("album") << itemOf(ContentItemKind::album, "{}") << library << false;
        QTest::addRow("network file")
            << itemOf(ContentItemKind::track, "{'type':'networkMusic'}") << library << false;
        // The name is in mixed case on purpose. The sheet ignores playability for this provider,
        // so asking for it would be pointless.
        QTest::addRow("played through the cloud home")
            << track << with(library, [](MoreSheetFacts &f) { f.playProviderId = u"Orvia_Home"_s; })
            << false;
        // The player's sheet has no queue actions to protect, so its track is not tested either.
        QTest::addRow("the player's track")
            << track << with(library, [](MoreSheetFacts &f) { f.isNowPlaying = true; }) << false;
    }
    void playabilityTest()
    {
        QFETCH(ContentItem, item);
        QFETCH(MoreSheetFacts, facts);
        QFETCH(bool, needed);
        QCOMPARE(needsTrackPlayabilityTest(item, facts), needed);
    }

    void itemServiceSource_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("source"); // empty: none

        // The source is looked at first, but 'music' is not a guarded service, so the search goes
        // on to the type.
        QTest::addRow("the first guarded candidate wins")
            << "{'source':'music','type':'TIDAL'}"_ba << u"TIDAL"_s;
        // The value is trimmed and put in upper case, but it is not shortened to TIDAL; that step
        // belongs to the label keys.
        QTest::addRow("a video tag keeps its own name")
            << "{'source':' tidal_video '}"_ba << u"TIDAL_VIDEO"_s;
        QTest::addRow("kind words are passed over")
            << "{'source':'ALBUM','mediaType':'qobuz'}"_ba << u"QOBUZ"_s;
        QTest::addRow("the play type comes last at the top")
            << "{'EntityType':'TRACK','playType':'KUGOU'}"_ba << u"KUGOU"_s;
        // The top level is searched before the 'data' record. ORVIA is not guarded, so it does not
        // end the search.
        QTest::addRow("then the data record")
            << "{'source':'ORVIA','data':{'EntityType':'bugs_mv'}}"_ba << u"BUGS_MV"_s;
        // playType counts only at the top level; inside 'data' the same field gives no result.
        QTest::addRow("the data record's play type is not read")
            << "{'data':{'playType':'BUGS'}}"_ba << QString();
        QTest::addRow("then the album record")
            << "{'album':{'mediaType':'apple_music'}}"_ba << u"APPLE_MUSIC"_s;
        QTest::addRow("the video service") << "{'type':'youtube'}"_ba << u"YOUTUBE"_s;
        QTest::addRow("nothing guarded") << "{'source':'MUSIC','type':'ALBUM'}"_ba << QString();
    }
    void itemServiceSource()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, source);
        const ContentItem item = itemOf(ContentItemKind::track, raw.constData());
        // No result is turned into an empty string, so it can be compared with the rows that
        // expect none.
        QCOMPARE(resolveItemServiceSource(item).value_or(QString()), source);
    }

    void serviceLabelKeys_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("labelKey"); // empty: unguarded

        QTest::addRow("tidal") << u"tidal"_s << u"TIDAL"_s;
        // Video variants share the label of their main service, so TIDAL_VIDEO leads to TIDAL, and
        // Bugs_Video and BUGS_MV both lead to BUGS.
        QTest::addRow("tidal video") << u"TIDAL_VIDEO"_s << u"TIDAL"_s;
        QTest::addRow("bugs video") << u"Bugs_Video"_s << u"BUGS"_s;
        QTest::addRow("bugs music video") << u"BUGS_MV"_s << u"BUGS"_s;
        QTest::addRow("qobuz") << u"qobuz"_s << u"QOBUZ"_s;
        QTest::addRow("apple music") << u"APPLE_MUSIC"_s << u"APPLE_MUSIC"_s;
        QTest::addRow("kugou") << u"KUGOU"_s << u"KUGOU"_s;
        QTest::addRow("video service") << u"ziruziruz"_s << u"service_orvia_tube"_s;
        QTest::addRow("video site") << u"YOUTUBE"_s << u"service_orvia_tube"_s;
        // The lookup ignores case but not spaces. A caller has to trim first, as
        // resolveItemServiceSource does with ' tidal_video '.
        QTest::addRow("not trimmed") << u" TIDAL"_s << QString();
        QTest::addRow("library") << u"MUSIC"_s << QString();
        QTest::addRow("empty") << QString() << QString();
    }
    void serviceLabelKeys()
    {
        QFETCH(QString, source);
        QFETCH(QString, labelKey);
        QCOMPARE(serviceLabelKeyForSource(source).value_or(QString()), labelKey);
        // Ties the two functions together: a source is guarded exactly when it has a label key. A
        // service added to only one of them fails here once it has a row.
        QCOMPARE(isGuardedServiceSource(source), !labelKey.isEmpty());
    }
};

ORVIA_TEST(MoreSheetDecisionTest)

} // namespace orvia::test
#include "more_sheet_decision_test.moc"

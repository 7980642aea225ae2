#include "orvia_one/features/content_actions/bloc/playlist_edit_bloc.h"
#include "orvia_one/features/content_actions/bloc/playlist_edit_prefill.h"
#include "playlist_rig.h"
#include "test_registry.h"
#include "usecases/playlist/playlist_track_records.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

// QTest::addColumn accepts only types known to Qt's meta type system, and prefill_data has two
// columns of this optional. The macro specialises a Qt template, so it has to stand outside the
// namespaces and before the first use.
Q_DECLARE_METATYPE(std::optional<orvia::ContentItem>)

using namespace Qt::Literals::StringLiterals;

namespace orvia::test {

namespace {
namespace ORVIA_UNIT {

using cloud_test_support::js;
using playlist_rig::playlistOf;
using playlist_rig::PlaylistRig;
using playlist_rig::trackOf;

// The id is the same for every item made here, so these items suit the functions that read texts
// and not the ones that tell tracks apart. Strings inside raw are written with single quotes to
// save escaping.
ContentItem rawItem(
    ContentItemKind kind, const char *raw, const QString &title = {}, const QString &subtitle = {})
{
    return ContentItem{.kind = kind,
        .id = u"x"_s,
        .title = title,
        .subtitle = subtitle,
        .imageUrl = {},
        .raw = js(raw)};
}

// A track without a playlist identity (nothing to tell two of it apart by).
ContentItem anonymousTrack(const QString &title)
{
    // Both the id and the raw record lack anything to identify the track by; the title is the one
    // thing that differs between two of them.
    return ContentItem{.kind = ContentItemKind::track,
        .id = {},
        .title = title,
        .subtitle = {},
        .imageUrl = {},
        .raw = Json{{"source", "MUSIC"}}};
}

// A star marks a row that was added on this screen, so a single comparison covers order,
// membership and origin: "New*", "Saved one" means one added row above one saved row.
QStringList titlesOf(const PlaylistEditState &state)
{
    QStringList titles;
    for (const PlaylistTrackEntry &entry : state.tracks)
        titles.append(entry.item.title + (entry.isNew ? u"*"_s : QString()));
    return titles;
}

// One edit screen's holder over the rig's playlist use case, its rows watched by a model
// tester.
struct EditRig
{
    // Inside the initialisers rig is the parameter, so bloc can use it although the member of that
    // name is bound last. The tester is attached before the body sends the init event, which lets
    // it watch the very first rows go in.
    explicit EditRig(PlaylistRig &rig, QList<ContentItem> tracksToAdd,
        std::optional<ContentItem> playlist = std::nullopt,
        std::optional<ContentItem> sourceItem = std::nullopt, QString type = u"TIDAL"_s)
        : bloc({.interceptor = *rig.playlists,
            .type = std::move(type),
            .playlist = std::move(playlist),
            .tracksToAdd = std::move(tracksToAdd),
            .sourceItem = std::move(sourceItem)})
        , tester(bloc.tracksModel(), QAbstractItemModelTester::FailureReportingMode::QtTest)
        , rig(rig)
    {
        bloc.add(PlaylistEditInitEvent{});
    }

    [[nodiscard]] const PlaylistEditState &state() const { return bloc.state(); }
    // This waits for the end of the load and not for its success: a failed load ends it too, so
    // existingLoadFailed has to be checked apart.
    bool loaded()
    {
        return rig.waitFor([this] { return !bloc.state().loadingExisting; });
    }
    // The save's answer, over the real sockets.
    std::optional<ContentItem> submit(
        const QString &title, const QString &intro = {}, const QStringList &tags = {})
    {
        // The event carries this completer to the bloc, and the local one is then polled for the
        // answer.
        Completer<std::optional<ContentItem>> reply;
        bloc.add(PlaylistEditSubmitEvent{
            .title = title, .intro = intro, .tags = tags, .completer = reply});
        // An empty result therefore means either that the save gave nothing or that no answer came
        // within the wait.
        if (!rig.waitFor([&reply] { return reply.isCompleted(); }))
            return std::nullopt;
        return QCoro::waitFor(reply.future());
    }
    void select(int row)
    {
        // The row is looked up in the current order and turned into the track's key, which is what
        // the selection holds. A second call for the same row takes it out again, and a row
        // outside the list breaks the precondition of at().
        bloc.add(PlaylistEditToggleTrackSelectionEvent{.key = state().tracks.at(row).key()});
    }

    // Members are destroyed in reverse order, so the tester goes before the bloc whose model it
    // watches. The rig is only referenced and must outlive this object.
    PlaylistEditBloc bloc;
    QAbstractItemModelTester tester;
    PlaylistRig &rig;
};

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

// Qt Test runs the private slots as tests, and a slot ending in _data fills the table that its
// namesake reads with QFETCH. The table tests need no rig; the others make their own, so no state
// passes from one to the next.
class PlaylistEditBlocTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows show the order of preference: an existing playlist wins, then a source item, then
    // the first track. A missing text gives an empty string or the title, depending on the service
    // and the kind of item.
    void prefill_data()
    {
        QTest::addColumn<std::optional<ContentItem>>("playlist");
        QTest::addColumn<QList<ContentItem>>("tracks");
        QTest::addColumn<std::optional<ContentItem>>("source");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("intro");
        QTest::addColumn<QStringList>("tags");

        const QList<ContentItem> none;
        const std::optional<ContentItem> noItem;
        const QList<ContentItem> one{trackOf(u"t1"_s, u" Blue in Green "_s)};
        // The item's own title is empty, so the raw name is used and trimmed. The empty comment is
        // passed over for contents, which keeps its spaces. The second jazz is dropped and the
        // number 3 becomes the tag "3".
        QTest::addRow("an existing playlist") << std::optional(playlistOf(u"1"_s, u""_s,
            js("{'playlist_name':' Night ','comment':'','contents':'  soft  ',"
               "'tags':['jazz','pop','jazz',3]}")))
                                              << one << noItem << u"Night"_s << u"  soft  "_s
                                              << QStringList{u"jazz"_s, u"pop"_s, u"3"_s};
        // A number in contents is not turned into text, unlike a number among the tags, and the
        // introduction stays empty without falling back to the title.
        QTest::addRow("an existing playlist's empty description")
            << std::optional(playlistOf(u"1"_s, u"Mine"_s, js("{'contents':5,'description':''}")))
            << none << noItem << u"Mine"_s << QString() << QStringList();
        QTest::addRow("a Qobuz artist without a biography takes its title")
            << std::optional<ContentItem>() << one
            << std::optional(rawItem(ContentItemKind::artist, "{'source':'QOBUZ'}", u"Nina"_s))
            << u"Nina"_s << u"Nina"_s << QStringList();
        // The doubled backslashes leave an escape for the JSON parser, so the value holds two real
        // line breaks. Once the tags are gone, the breaks shrink to one space: "Born", then "in
        // 1933".
        QTest::addRow("a Qobuz artist's biography without markup")
            << std::optional<ContentItem>() << one
            << std::optional(rawItem(ContentItemKind::artist,
                   "{'source':'QOBUZ','biography':{'content':'<p>Born</p>\\n\\nin 1933'}}",
                   u"Nina"_s))
            << u"Nina"_s << u"Born in 1933"_s << QStringList();
        QTest::addRow("a Tidal playlist without texts")
            << std::optional<ContentItem>() << one
            << std::optional(rawItem(ContentItemKind::playlist, "{'source':'TIDAL'}", u"Chill"_s))
            << u"Chill"_s << QString() << QStringList();
        // The service is named under type here, where the other source rows use source. An album
        // gets its title, a blank line and its artists, while the playlist in the row above gets
        // nothing.
        QTest::addRow("a Tidal album: its title and artists")
            << std::optional<ContentItem>() << one
            << std::optional(
                   rawItem(ContentItemKind::album, "{'type':'TIDAL'}", u"Blue"_s, u"Joni"_s))
            << u"Blue"_s << u"Blue\n\nJoni"_s << QStringList();
        QTest::addRow("an Apple Music playlist's standard description")
            << std::optional<ContentItem>() << one
            << std::optional(rawItem(ContentItemKind::playlist,
                   "{'source':'APPLE_MUSIC','attributes':{'description':{'standard':'Best of'}}}",
                   u"Hits"_s))
            << u"Hits"_s << u"Best of"_s << QStringList();
        // With no title on the item itself, the raw name is trimmed and used, and descr serves as
        // the introduction.
        QTest::addRow("a source title from raw name")
            << std::optional<ContentItem>() << one
            << std::optional(
                   rawItem(ContentItemKind::album, "{'source':'BUGS','name':' Kind ','descr':'d'}"))
            << u"Kind"_s << u"d"_s << QStringList();
        // A source that is itself a track is ignored, so "Other" appears nowhere. The title comes
        // from the first added track, trimmed, and "Singer" is the artist that trackOf gives it.
        QTest::addRow("a track as source: the first track")
            << std::optional<ContentItem>() << one
            << std::optional(rawItem(ContentItemKind::track, "{'source':'TIDAL'}", u"Other"_s))
            << u"Blue in Green"_s << u"Blue in Green\n\nSinger"_s << QStringList();
        QTest::addRow("nothing to start from") << std::optional<ContentItem>() << none << noItem
                                               << QString() << QString() << QStringList();
    }
    void prefill()
    {
        QFETCH(std::optional<ContentItem>, playlist);
        QFETCH(QList<ContentItem>, tracks);
        QFETCH(std::optional<ContentItem>, source);
        QFETCH(QString, title);
        QFETCH(QString, intro);
        QFETCH(QStringList, tags);
        const PlaylistEditPrefill made = playlistEditPrefill(playlist, tracks, source);
        QCOMPARE(made.title, title);
        QCOMPARE(made.intro, intro);
        QCOMPARE(made.tags, tags);
    }

    void artistsLines_data()
    {
        QTest::addColumn<ContentItem>("item");
        QTest::addColumn<QString>("line");

        QTest::addRow("the subtitle")
            << rawItem(ContentItemKind::track, "{}", {}, u" Joni "_s) << u"Joni"_s;
        // A subtitle such as "12 SONGS" tells how many tracks there are, so it is skipped and the
        // raw artists are read, which may be a plain string instead of a list.
        QTest::addRow("a count is no artist")
            << rawItem(ContentItemKind::track, "{'artists':'Joni'}", {}, u"12 SONGS"_s)
            << u"Joni"_s;
        // Entries may be records or strings, and the name may sit under different keys. The text
        // "null" is dropped, " B " is trimmed, and the three names left are joined with a comma
        // and a space.
        QTest::addRow("a list of names") << rawItem(
            ContentItemKind::track, "{'artists':[{'name':'A'},'null',' B ',{'artist_nm':'C'}]}")
                                         << u"A, B, C"_s;
        QTest::addRow("one record")
            << rawItem(ContentItemKind::track, "{'artist':{'artistName':'D'}}") << u"D"_s;
        QTest::addRow("Apple Music's attributes")
            << rawItem(ContentItemKind::track, "{'attributes':{'artistName':'E'}}") << u"E"_s;
        QTest::addRow("a number is nothing")
            << rawItem(ContentItemKind::track, "{'performer':5}") << QString();
    }
    void artistsLines()
    {
        QFETCH(ContentItem, item);
        QFETCH(QString, line);
        QCOMPARE(playlistArtistsLine(item), line);
    }

    void plainTexts_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("text");

        QTest::addRow("markup and line breaks")
            << "'<p>Hello</p>\\n\\nWorld'"_ba << u"Hello World"_s;
        // The word null as text counts as no text once its spaces are trimmed, the same as the
        // JSON null in the last row.
        QTest::addRow("the text null") << "' null '"_ba << QString();
        // An empty standard text does not end the search: short is tried next and loses its
        // markup.
        QTest::addRow("a map's short text") << "{'standard':'','short':'<b>x</b>'}"_ba << u"x"_s;
        QTest::addRow("null") << "null"_ba << QString();
    }
    void plainTexts()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, text);
        const Json json = js(value.constData());
        // The function takes a pointer, and here it points at a parsed value in all rows, even
        // when that value is a JSON null.
        QCOMPARE(playlistPlainText(&json), text);
    }

    // The word is trimmed and put in capitals before it is compared, so " friend " gives FRIEND. A
    // word that is not a known scope, or no word at all, gives ALL.
    void shares_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<QString>("share");

        QTest::addRow("a scope in any case, with spaces")
            << "{'share':' friend '}"_ba << u"FRIEND"_s;
        QTest::addRow("private") << "{'share':'PRIVATE'}"_ba << u"PRIVATE"_s;
        QTest::addRow("another word") << "{'share':'public'}"_ba << u"ALL"_s;
        QTest::addRow("none") << "{}"_ba << u"ALL"_s;
    }
    void shares()
    {
        QFETCH(QByteArray, raw);
        QFETCH(QString, share);
        QCOMPARE(playlistShareOf(playlistOf(u"1"_s, u"p"_s, js(raw.constData()))), share);
        QCOMPARE(playlistShareOf(std::nullopt), u"ALL"_s);
    }

    // The two services differ: Tidal needs the mark of an own playlist beside its source, which
    // matches in any case, while for Qobuz the source is enough. The isOrvia mark turns the Qobuz
    // edit off.
    void nativeEdits_data()
    {
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<bool>("tidal");
        QTest::addColumn<bool>("qobuz");

        QTest::addRow("an own Tidal playlist")
            << "{'source':'tidal','_tidalMyPlaylist':true}"_ba << true << false;
        QTest::addRow("a Tidal playlist of another") << "{'source':'TIDAL'}"_ba << false << false;
        QTest::addRow("a Qobuz playlist") << "{'source':'QOBUZ'}"_ba << false << true;
        QTest::addRow("a cloud copy") << "{'source':'QOBUZ','isOrvia':true}"_ba << false << false;
    }
    void nativeEdits()
    {
        QFETCH(QByteArray, raw);
        QFETCH(bool, tidal);
        QFETCH(bool, qobuz);
        const ContentItem playlist = playlistOf(u"1"_s, u"p"_s, js(raw.constData()));
        QCOMPARE(PlaylistEditBloc::nativeTidalEdit(playlist), tidal);
        QCOMPARE(PlaylistEditBloc::nativeQobuzEdit(playlist), qobuz);
        QVERIFY(!PlaylistEditBloc::nativeTidalEdit(std::nullopt));
    }

    // Repeats of one identity are added once and counted; tracks without one all stay.
    void aNewPlaylistAddsEachTrackOnce()
    {
        PlaylistRig rig;
        const ContentItem first = trackOf(u"t1"_s, u"One"_s);
        // This pins down what the rest relies on: an empty identity must not count as equal to
        // another empty one, or "B" would be dropped as a repeat of "A".
        QVERIFY(playlist_records::trackIdentity(anonymousTrack(u"A"_s)).isEmpty());
        EditRig edit(rig, {first, first, anonymousTrack(u"A"_s), anonymousTrack(u"B"_s)});
        QCOMPARE(titlesOf(edit.state()), (QStringList{u"One*"_s, u"A*"_s, u"B*"_s}));
        // Four tracks go in and three rows come out; the second t1 is the one counted.
        QCOMPARE(edit.state().excludedDuplicateCount, 1);
        QVERIFY(edit.state().prefillReady);
        QCOMPARE(edit.state().initialTitle, u"One"_s);
        QVERIFY(!edit.state().loadingExisting);
        QCOMPARE(edit.bloc.tracksModel()->count(), 3);
    }

    // Adding to a playlist: the added tracks not in it first, then its saved ones; the one it
    // held already is dropped and counted.
    void addingToAPlaylistMergesAfterTheLoad()
    {
        PlaylistRig rig;
        QVERIFY(rig.started);
        const ContentItem saved = rig.seeded(
            70, u"Evening"_s, {trackOf(u"s1"_s, u"Saved one"_s), trackOf(u"s2"_s, u"Saved two"_s)});
        EditRig edit(rig, {trackOf(u"s2"_s, u"Again"_s), trackOf(u"n1"_s, u"New"_s)}, saved);
        // The added rows are shown at once while the saved ones are still on their way. No repeat
        // can be known before they arrive, hence the count of 0.
        QVERIFY(edit.state().loadingExisting);
        QCOMPARE(edit.state().excludedDuplicateCount, 0);
        // Reordering waits for the load.
        edit.bloc.add(PlaylistEditReorderTrackEvent{.from = 0, .to = 1});
        QCOMPARE(titlesOf(edit.state()), (QStringList{u"Again*"_s, u"New*"_s}));

        QVERIFY(edit.loaded());
        // Both lists hold s2, and the saved row wins: "Again" disappears and "Saved two" keeps its
        // place and title. Tracks are matched by identity, so the different titles do not matter.
        QCOMPARE(titlesOf(edit.state()), (QStringList{u"New*"_s, u"Saved one"_s, u"Saved two"_s}));
        QCOMPARE(edit.state().excludedDuplicateCount, 1);
        QVERIFY(!edit.state().existingLoadFailed);
        // The name comes from the playlist being edited, not from the first added track.
        QCOMPARE(edit.state().initialTitle, u"Evening"_s);
        QCOMPARE(edit.bloc.tracksModel()->count(), 3);
    }

    // A failed load leaves the added rows and says so; the screen then refuses to save.
    void aFailedLoadIsMarked()
    {
        PlaylistRig rig;
        QVERIFY(rig.started);
        const ContentItem saved = rig.seeded(71, u"Broken"_s, {trackOf(u"s1"_s, u"Saved"_s)});
        // The failure has to be set up before EditRig is made, since its constructor already
        // starts the load.
        rig.cloud().failPlaylistTrackPage(0);
        EditRig edit(rig, {trackOf(u"n1"_s, u"New"_s)}, saved);
        QVERIFY(edit.loaded());
        QVERIFY(edit.state().existingLoadFailed);
        QCOMPARE(titlesOf(edit.state()), QStringList{u"New*"_s});
    }

    void reorderMovesToFinalPositions()
    {
        PlaylistRig rig;
        EditRig edit(
            rig, {trackOf(u"a"_s, u"A"_s), trackOf(u"b"_s, u"B"_s), trackOf(u"c"_s, u"C"_s)});
        // The target is the index the row has afterwards: A goes from 0 to 2 and ends up last of
        // three. Qt's own row moves count the target before the row is taken out, which would make
        // it 3 in the model.
        edit.bloc.add(PlaylistEditReorderTrackEvent{.from = 0, .to = 2});
        QCOMPARE(titlesOf(edit.state()), (QStringList{u"B*"_s, u"C*"_s, u"A*"_s}));
        // Created after the valid move, so it counts only what the next three events cause.
        QSignalSpy changes(&edit.bloc, &BlocBase::stateChanged);
        // These are a move onto itself, a start below 0 and a target of 3 where the last row is 2.
        // All are ignored without a state change.
        for (const auto &[from, to] : {std::pair(1, 1), std::pair(-1, 0), std::pair(0, 3)})
            edit.bloc.add(PlaylistEditReorderTrackEvent{.from = from, .to = to});
        QCOMPARE(changes.count(), 0);
    }

    // Delete mode: every row selected deletes nothing, none selected only leaves the mode, a
    // few go and the saved ones among them are noted.
    void deleteModeDeletesWhatIsSelected()
    {
        PlaylistRig rig;
        QVERIFY(rig.started);
        const ContentItem saved
            = rig.seeded(72, u"Three"_s, {trackOf(u"s1"_s, u"S1"_s), trackOf(u"s2"_s, u"S2"_s)});
        EditRig edit(rig, {trackOf(u"n1"_s, u"N1"_s)}, saved);
        QVERIFY(edit.loaded());

        // Outside delete mode select-all does nothing.
        edit.bloc.add(PlaylistEditSelectAllToggledEvent{});
        QVERIFY(edit.state().selectedForDeletion.isEmpty());

        edit.bloc.add(PlaylistEditToggleDeleteModeEvent{});
        edit.bloc.add(PlaylistEditSelectAllToggledEvent{});
        QVERIFY(edit.state().allSelected());
        // This is a copy of the whole state, so the comparison below also shows that delete mode
        // and the selection outlive the refused delete.
        const PlaylistEditState everything = edit.state();
        edit.bloc.add(PlaylistEditConfirmDeleteSelectedEvent{});
        QCOMPARE(edit.state(), everything);

        // With every row selected the same event works the other way and clears the selection.
        edit.bloc.add(PlaylistEditSelectAllToggledEvent{});
        QVERIFY(edit.state().selectedForDeletion.isEmpty());
        edit.bloc.add(PlaylistEditConfirmDeleteSelectedEvent{});
        QVERIFY(!edit.state().deleteMode);
        QCOMPARE(edit.state().tracks.size(), 3);

        // The rows are N1, S1 and S2. Row 2 is toggled twice and so stays, which leaves rows 0 and
        // 1 to be deleted.
        edit.bloc.add(PlaylistEditToggleDeleteModeEvent{});
        edit.select(0);
        edit.select(2);
        edit.select(2);
        edit.select(1);
        edit.bloc.add(PlaylistEditConfirmDeleteSelectedEvent{});
        QCOMPARE(titlesOf(edit.state()), QStringList{u"S2"_s});
        // Two rows went but one is noted: N1 was never part of the saved playlist, so there is
        // nothing to take out of it.
        QCOMPARE(edit.state().removedTracks.size(), 1);
        QCOMPARE(edit.state().removedTracks.first().title, u"S1"_s);
        QVERIFY(!edit.state().deleteMode);
        QVERIFY(edit.state().selectedForDeletion.isEmpty());

        edit.bloc.add(PlaylistEditToggleDeleteModeEvent{});
        edit.select(0);
        // Leaving the mode drops the selection as well, so an old choice cannot turn up when the
        // mode is entered again.
        edit.bloc.add(PlaylistEditExitDeleteModeEvent{});
        QVERIFY(!edit.state().deleteMode);
        QVERIFY(edit.state().selectedForDeletion.isEmpty());
    }

    // "PRIVATE" clears the feed post and keeps it off; another scope afterwards leaves it off.
    void aPrivatePlaylistIsNotPosted()
    {
        PlaylistRig rig;
        EditRig edit(rig, {trackOf(u"a"_s, u"A"_s)});
        edit.bloc.add(PlaylistEditSetPostToFeedEvent{.value = true});
        QVERIFY(edit.state().postToFeed);
        edit.bloc.add(PlaylistEditSetShareEvent{.share = u"PRIVATE"_s});
        QVERIFY(!edit.state().postToFeed);
        // While the scope is PRIVATE a request to turn the post on is ignored, not remembered for
        // later.
        edit.bloc.add(PlaylistEditSetPostToFeedEvent{.value = true});
        QVERIFY(!edit.state().postToFeed);
        QVERIFY(!edit.bloc.feedAllowed());
        edit.bloc.add(PlaylistEditSetShareEvent{.share = u"ALL"_s});
        QCOMPARE(edit.state().share, u"ALL"_s);
        QVERIFY(!edit.state().postToFeed);
    }

    // A new playlist is saved on the cloud with the trimmed title and introduction, the tags,
    // the share scope and its tracks in their order.
    void savesANewPlaylist()
    {
        PlaylistRig rig;
        QVERIFY(rig.started);
        EditRig edit(rig, {trackOf(u"a"_s, u"A"_s), trackOf(u"b"_s, u"B"_s)});
        // Moving row 1 to 0 makes the order B, A, so the check at the end can tell the order on
        // screen from the order in which the tracks were given.
        edit.bloc.add(PlaylistEditReorderTrackEvent{.from = 1, .to = 0});
        edit.bloc.add(PlaylistEditSetShareEvent{.share = u"FRIEND"_s});
        const std::optional<ContentItem> saved
            = edit.submit(u"  Sunday  "_s, u" slow songs "_s, {u"jazz"_s});
        QVERIFY(saved);
        QVERIFY(!edit.state().busy);
        QCOMPARE(rig.cloud().playlists().size(), 1u);
        const Json stored = rig.cloud().playlists().front();
        QCOMPARE(memberText(stored, "title"), u"Sunday"_s);
        QCOMPARE(memberText(stored, "comment"), u"slow songs"_s);
        QCOMPARE(memberText(stored, "share"), u"FRIEND"_s);
        // The cloud's clientKey carries the id that trackOf was given, which lets the stored order
        // be read back.
        QStringList order;
        for (const Json &track : stored.value("tracks", Json::array()))
            order.append(memberText(track, "clientKey"));
        QCOMPARE(order, (QStringList{u"b"_s, u"a"_s}));
    }

    // An edited playlist keeps its id; what was deleted is gone from it.
    void savesAnEditedPlaylist()
    {
        PlaylistRig rig;
        QVERIFY(rig.started);
        const ContentItem saved
            = rig.seeded(73, u"Old"_s, {trackOf(u"s1"_s, u"S1"_s), trackOf(u"s2"_s, u"S2"_s)});
        // No tracks are added, so all rows come from the saved playlist and row 0 is s1 once the
        // load is over.
        EditRig edit(rig, {}, saved, std::nullopt, u"UNITED"_s);
        QVERIFY(edit.loaded());
        edit.bloc.add(PlaylistEditToggleDeleteModeEvent{});
        edit.select(0);
        edit.bloc.add(PlaylistEditConfirmDeleteSelectedEvent{});
        const std::optional<ContentItem> result = edit.submit(u"New name"_s);
        QVERIFY(result);
        // One playlist in the cloud, found under the old id 73 below, shows that the save replaced
        // it and made no second one.
        QCOMPARE(rig.cloud().playlists().size(), 1u);
        const Json stored = rig.stored(73);
        QCOMPARE(memberText(stored, "title"), u"New name"_s);
        QStringList kept;
        for (const Json &track : stored.value("tracks", Json::array()))
            kept.append(memberText(track, "clientKey"));
        QCOMPARE(kept, QStringList{u"s2"_s});
    }

    // A title of spaces, a save already running, or a failed one: nothing is answered and the
    // edits stay.
    void refusedAndFailedSaves()
    {
        PlaylistRig rig;
        QVERIFY(rig.started);
        EditRig edit(rig, {trackOf(u"a"_s, u"A"_s)});
        // Made after EditRig, so the changes of the init event are not counted.
        QSignalSpy changes(&edit.bloc, &BlocBase::stateChanged);
        QCOMPARE(edit.submit(u"   "_s), std::nullopt);
        // The refusal comes before busy is set, so the state does not change at all, yet the
        // completer is still answered and the caller is not left waiting.
        QCOMPARE(changes.count(), 0);
        QVERIFY(rig.cloud().requests().isEmpty());

        Completer<std::optional<ContentItem>> first;
        Completer<std::optional<ContentItem>> second;
        // Busy is set within add() itself, so the second submit surely meets a running save.
        edit.bloc.add(PlaylistEditSubmitEvent{.title = u"One"_s, .completer = first});
        QVERIFY(edit.state().busy);
        edit.bloc.add(PlaylistEditSubmitEvent{.title = u"Two"_s, .completer = second});
        // The second caller gets its empty answer at once, without a wait, and the first save goes
        // on undisturbed to a real result.
        QVERIFY(second.isCompleted());
        QCOMPARE(QCoro::waitFor(second.future()), std::nullopt);
        QVERIFY(rig.waitFor([&] { return first.isCompleted(); }));
        QVERIFY(QCoro::waitFor(first.future()));

        // Clearing the user signs out, which makes the next save fail. Busy must be cleared on
        // this path too, or no later save could start.
        rig.user.reset();
        QCOMPARE(edit.submit(u"Three"_s), std::nullopt);
        QVERIFY(!edit.state().busy);
        QCOMPARE(titlesOf(edit.state()), QStringList{u"A*"_s});
    }
};

ORVIA_TEST(PlaylistEditBlocTest)

} // namespace orvia::test

#include "playlist_edit_bloc_test.moc"

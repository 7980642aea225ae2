/*
 * Builds in memory the modules that stand in for a page's feeds, in a fixed page order. itemsOf
 * turns a row of titles into items that share one raw text, sectionModule wraps them with a title
 * and a layout, and sectionPageModules adds the fields that single layouts need. Each call makes a
 * new list, so a test may change its copy without touching another's.
 */
#pragma once

#include "card_items.h"
#include "models/content_module.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <initializer_list>

// The modules of the section pages: one module per layout, each with items of the kind its
// feed sends, and the cloud's recent section with its two toggles.
namespace orvia::test {

// All items of a call get the same raw text and subtitle. Where one item has to differ, the caller
// patches its raw afterwards, as for the months and the banners.
[[nodiscard]] inline QList<ContentItem> itemsOf(ContentItemKind kind, const QByteArray &raw,
    std::initializer_list<const char *> titles, const QString &subtitle = {})
{
    QList<ContentItem> list;
    // Numbers the items within one call, giving "<kind>-0", "<kind>-1" and so on. The count starts
    // again with each call, so two modules of the same kind repeat these strings; they are
    // distinct only inside one list.
    int index = 0;
    for (const char *title : titles) {
        // The titles are decoded as UTF-8 because some, such as "Köln Concert", go beyond ASCII.
        const QString text = QString::fromUtf8(title);
        list.append(cardItem(
            kind, raw, QStringLiteral("%1-%2").arg(int(kind)).arg(index++), text, subtitle));
    }
    return list;
}

[[nodiscard]] inline ContentModule sectionModule(
    const char *title, std::optional<ContentModuleLayout> layout, QList<ContentItem> items)
{
    ContentModule module;
    module.title = QString::fromUtf8(title);
    // Titles here are finished text. The recent section, whose title is a key, sets this back to
    // false after the call.
    module.rawTitle = true;
    module.layout = layout;
    module.items = std::move(items);
    return module;
}

[[nodiscard]] inline QList<ContentModule> sectionPageModules()
{
    using L = ContentModuleLayout;
    using K = ContentItemKind;
    // Append copies a named module, so its extra fields have to be set before it is appended; a
    // later change to the local would not reach the list.
    QList<ContentModule> modules;

    ContentModule carousel = sectionModule("New albums", L::carousel,
        itemsOf(K::album, "{'source':'TIDAL'}",
            {"Kind of Blue", "Blue Train", "Giant Steps", "Mingus Ah Um", "Time Out", "Moanin'",
                "Somethin' Else", "Maiden Voyage", "Speak No Evil", "Song for My Father",
                "Saxophone Colossus", "Head Hunters"},
            QStringLiteral("Miles Davis")));
    // Matches the twelve titles above, so a change to one needs a change to the other.
    carousel.totalCount = 12;
    carousel.viewAll = ContentViewAll{QStringLiteral("tidal|new_albums"), QStringLiteral("ALBUM")};
    modules.append(carousel);

    ContentModule tracks = sectionModule("Top tracks", L::trackList,
        itemsOf(K::track, "{'source':'TIDAL','duration':245,'audioQuality':'HI_RES'}",
            {"So What", "Freddie Freeloader", "Blue in Green", "All Blues", "Flamenco Sketches"},
            QStringLiteral("Miles Davis")));
    // The limit is below the number of tracks: five are given and three may show, which leaves two
    // for the total of 5 to account for.
    tracks.trackLimit = 3;
    tracks.totalCount = 5;
    modules.append(tracks);

    modules.append(sectionModule("Music videos", L::videoCarousel,
        itemsOf(K::video, "{'source':'TIDAL','duration':312}",
            {"Live at Montreux", "Studio session", "Interview", "Behind the scenes"},
            QStringLiteral("Artist"))));
    modules.append(sectionModule("Featured", L::featuredVideo,
        itemsOf(K::video, "{'source':'VIDEO'}", {"A concert film", "Documentary", "Tour"},
            QStringLiteral("Channel"))));

    ContentModule chips = sectionModule("Moods", L::chips,
        itemsOf(K::category, "{}",
            {"Focus", "Workout", "Late night", "Party", "Chill", "Dinner", "Road trip"}));
    // Seven chips cannot fill two rows evenly, so the rows differ in length.
    chips.chipRows = 2;
    chips.totalCount = 7;
    modules.append(chips);

    // No subtitle is passed, so the artist's name is found only under promotedArtists in the raw
    // data.
    modules.append(sectionModule("Collection", L::compactGrid,
        itemsOf(K::playlist, "{'source':'TIDAL','promotedArtists':[{'name':'Air'}]}",
            {"French touch", "Night drive", "Sunday"})));
    ContentModule shortcuts = sectionModule("Shortcuts", L::shortcutGrid,
        itemsOf(K::artist, "{'source':'TIDAL'}", {"Nina Simone", "John Coltrane", "Bill Evans"},
            QStringLiteral("Artist")));
    modules.append(shortcuts);

    QList<ContentItem> genres = itemsOf(K::category, "{'g1':'#8E2DE2','g2':'#4A00E0'}",
        {"Baroque", "Romantic", "Opera", "Chamber"});
    modules.append(sectionModule("", L::genreGrid, genres));

    modules.append(sectionModule("My playlists", L::orviaPlaylist,
        itemsOf(K::playlist, "{'source':'ORVIA','ownerName':'Ann','likes':3,'trackCount':21}",
            {"Sunday morning", "Evening", "Commute"})));
    // Unlike the module before it, the raw data has no likes and no trackCount, so both cases are
    // on the page.
    modules.append(sectionModule("Recent and new playlists", L::recentNewPlaylist,
        itemsOf(K::playlist, "{'source':'ORVIA','ownerName':'Ann'}", {"Played lately", "New"})));

    QList<ContentItem> months = itemsOf(K::unknown, "{'historyImage':'history_01.webp'}",
        {"January", "February", "March"}, QStringLiteral("42 tracks"));
    // The first month keeps the shared image and the other two get their own. The indexes rely on
    // the three titles above; with fewer, they would run past the end of the list.
    months[1].raw["historyImage"] = "history_02.webp";
    months[2].raw["historyImage"] = "history_most.webp";
    modules.append(sectionModule("Listening history", L::historyBanner, months));

    ContentModule about = sectionModule("About", L::about, {});
    // The body takes the place of items. It mixes bracketed artist and album links, bold text, an
    // image, a script element and six paragraphs. The string pieces are joined with nothing
    // between them, so a piece that ends between two words has to carry the space.
    about.text = QStringLiteral(
        "<p>[wimpLink artistId=\"5\"]John Coltrane[/wimpLink] recorded <b>Blue Train</b> in "
        "1957 for [wimpLink albumId=\"9\"]Blue Note[/wimpLink].<img src=\"https://img.example."
        "invalid/track.gif\"></p><p>The session brought together Lee Morgan, Curtis Fuller, "
        "Kenny Drew, Paul Chambers and Philly Joe Jones.</p><script>alert(1)</script>"
        "<p>It is one of the records that defined hard bop, with long solos over a rhythm "
        "section that never lets go.</p><p>Reissues added alternate takes.</p><p>More notes "
        "follow here.</p><p>And the last line of a long text.</p>");
    modules.append(about);

    ContentModule credits = sectionModule("Credits", L::credits, {});
    // One contributor has an id and the other has none, so a credit with a target and one without
    // are both covered. The first id, 5, is also the artist id linked in the text above.
    credits.credits = QList<ContentCredit>{
        ContentCredit{.role = QStringLiteral("Saxophone"),
            .contributors = {{.name = QStringLiteral("John Coltrane"), .id = QStringLiteral("5")}}},
        ContentCredit{.role = QStringLiteral("Producer"),
            .contributors = {{.name = QStringLiteral("Alfred Lion"), .id = std::nullopt}}}};
    modules.append(credits);

    modules.append(sectionModule("Album of the week", L::qobuzBanner,
        itemsOf(
            K::album, "{'source':'QOBUZ'}", {"Köln Concert"}, QStringLiteral("Keith Jarrett"))));
    modules.append(sectionModule("Wide playlists", L::qobuzWidePlaylist,
        itemsOf(K::playlist, "{'source':'QOBUZ'}", {"Jazz essentials", "Piano trios", "Ballads"})));
    modules.append(sectionModule("Popular playlists", L::fullWidthPlaylist,
        itemsOf(K::playlist, "{'source':'ORVIA'}", {"Popular one", "Popular two"},
            QStringLiteral("Ann"))));
    modules.append(sectionModule("Recommended", L::recommendPlaylist,
        itemsOf(K::playlist, "{'source':'ORVIA'}", {"Picked for you", "More like this"},
            QStringLiteral("Orvia"))));
    modules.append(sectionModule("Tags", L::qobuzTagGrid,
        itemsOf(K::category, "{}", {"Jazz", "Classical", "Soul", "Electronic", "Rock", "Pop"})));
    modules.append(sectionModule("Chart", L::albumList,
        itemsOf(K::album, "{'source':'TIDAL','audioQuality':'HI_RES'}",
            {"First of the chart", "Second"}, QStringLiteral("Band"))));

    QList<ContentItem> banners = itemsOf(
        K::unknown, "{'linkUrl':'https://events.example.com/1'}", {"Banner one", "Banner two"});
    // The first banner keeps its web link while this one gets a link of another scheme, so the two
    // can be told apart by how their links are handled.
    banners[1].raw["linkUrl"] = "javascript:alert(1)";
    modules.append(sectionModule("Home banners", L::orviaHomeBanner, banners));

    // Nine entries, the last named after its place, so it is easy to see whether a page draws the
    // list to its end.
    modules.append(sectionModule("Categories", L::kugouCategoryGrid,
        itemsOf(K::category, "{'source':'KUGOU'}",
            {"Pop", "Rock", "Folk", "Jazz", "Classical", "Electronic", "Hip-hop", "Ballads",
                "Ninth"})));

    // The two songs name their fields differently: song_name with singer_name in the first, name
    // with singer_name_bak in the second. A reader has to know both forms to show both lines.
    QList<ContentItem> kugouLists = itemsOf(K::playlist,
        "{'source':'KUGOU','style':3,"
        "'songs':[{'song_name':'Song one','singer_name':'Singer'},"
        "{'name':'Song two','singer_name_bak':'Other'}]}",
        {"Style three list"});
    // Added by hand because itemsOf would give it the same raw data. This one has no style and no
    // songs, only an owner.
    kugouLists.append(cardItem(K::playlist, "{'source':'KUGOU','ownerName':'Kugou editor'}",
        QStringLiteral("kw"), QStringLiteral("A wide list")));
    modules.append(sectionModule("Kugou playlists", L::kugouPlaylistCard, kugouLists));

    modules.append(sectionModule("Kugou banners", L::kugouBanner,
        itemsOf(K::unknown, "{'source':'KUGOU'}", {"One", "Two", "Three"})));
    modules.append(sectionModule("Perfection", L::kugouPerfectionCarousel,
        itemsOf(K::album, "{'source':'KUGOU','quality_label':'hires'}",
            {"Perfect one", "Perfect two", "Perfect three", "Perfect four", "Perfect five",
                "Perfect six"},
            QStringLiteral("Singer"))));
    modules.append(sectionModule("Free listening", L::kugouFreeListen,
        itemsOf(K::playlist, "{'source':'KUGOU'}", {"Free songs"})));

    // It has no layout and no items of its own; the content sits in the toggles, two albums and
    // one playlist. The labels are the ones the recent toggle tests use, and the link holds
    // "|album|" twice, as theirs does.
    ContentModule recent = sectionModule("sec_recent_album", std::nullopt, {});
    recent.rawTitle = false;
    recent.viewAll = ContentViewAll{
        QStringLiteral("orvia|recent|album|TIDAL|album|1"), QStringLiteral("ALBUM")};
    recent.toggles = QList<ContentModuleToggle>{
        {QStringLiteral("apple_music_sec_albums"),
            itemsOf(K::album, "{'source':'TIDAL'}", {"Recent album", "Another album"})},
        {QStringLiteral("tidal_toggle_playlist"),
            itemsOf(K::playlist, "{'source':'TIDAL'}", {"Recent playlist"})}};
    modules.append(recent);
    return modules;
}

} // namespace orvia::test

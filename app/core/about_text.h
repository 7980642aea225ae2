#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace orvia {

// About texts of the streaming services (biographies, reviews, playlist descriptions, release
// notes) arrive as small HTML texts; the app shows them as plain text in which links to other
// artists, albums, playlists and mixes stay tappable. A link travels inside the plain text as a
// marker:
//
//     [wimpLink albumId="123"]Blue Train[/wimpLink]
//
// Markers never nest. Everything here is pure and synchronous.

// The nine entities the services use, decoded in one pass in this order: &gt; &lt; &amp;
// &quot; &#39; &#x27; &nbsp; (a space) &copy; &#169;. Named ones and &#x27; match in any case.
// Since &amp; comes after &lt;, "&amp;lt;" gives "&lt;".
[[nodiscard]] QString decodeHtmlEntities(const QString &text);

// Plain text of an HTML text, read with a real HTML parser: line breaks for <br>, a blank line
// after a paragraph, a line break after a division; scripts, styles and comments leave nothing;
// at most one empty line in a row, no spaces before a line break, trimmed. Markers already in
// the text pass through.
[[nodiscard]] QString htmlToPlainText(const QString &html);

// The plain text of an about text as the about view shows it, its link markers kept as they
// are: as htmlToPlainText, except that each of the nine entities is decoded only once ("&amp;lt;"
// stays the text "&lt;"; markup escaped once is still read as markup) and no other entity is
// decoded. Nothing of the markup is kept: no picture, style or script.
[[nodiscard]] QString aboutViewPlainText(const QString &html);

// htmlToPlainText with every anchor whose target parseAboutHref recognises turned into a
// marker around its text; other anchors keep their text, and an anchor without text leaves
// nothing. The result is cut as cappedAboutText cuts.
[[nodiscard]] QString aboutTextFromHtml(const QString &html);

// An about text cut at the description cap, the cut marked with an ellipsis and never made
// through a link marker (a marker the cut would split goes whole).
[[nodiscard]] QString cappedAboutText(QString text);

// A link target recognised as an about-text link.
struct AboutLink
{
    QString attribute; // "artistId", "albumId", "playlistId" or "mixId"
    QString id;

    friend bool operator==(const AboutLink &, const AboutLink &) = default;
};

// The service link forms: "tidal" and "wimp" links name the type as host or first path
// segment; any other link is searched for a type segment (artist, interpreter, album,
// playlist, mix, video) followed by an id. Videos open as albums. Nothing for anything else.
[[nodiscard]] std::optional<AboutLink> parseAboutHref(const QString &href);

// One piece of a marked text: a whole marker, or the plain text between markers.
struct AboutTextPart
{
    QString text;
    bool isLink = false;

    friend bool operator==(const AboutTextPart &, const AboutTextPart &) = default;
};

// The plain runs (only non-empty ones) and the markers of `text`, in order.
[[nodiscard]] QList<AboutTextPart> splitAboutText(const QString &text);

// `text` with every whole-word occurrence of the trimmed `name` in its plain parts (any letter
// case; not next to a letter or digit, not right after "]" nor right before "[") marked with
// `attribute` and `id`, the name kept as written. Unchanged when `text`, `id` or the name is
// empty.
[[nodiscard]] QString linkifyAboutName(
    const QString &text, const QString &attribute, const QString &id, const QString &name);

} // namespace orvia

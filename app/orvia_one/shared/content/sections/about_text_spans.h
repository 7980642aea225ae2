#pragma once

#include "models/content_item.h"

#include <QList>
#include <QString>

#include <optional>

// An about text as the about view draws it: plain runs and link runs. Pure.
namespace orvia {

struct AboutTextSpan
{
    QString text = {};
    // The item a tap on the run opens; none for a plain run.
    std::optional<ContentItem> link = {};

    friend bool operator==(const AboutTextSpan &, const AboutTextSpan &) = default;
};

// The runs of `text`: each link marker ("[wimpLink artistId=\"1\"]Name[/wimpLink]", the
// attribute in any case) whose attribute names a known kind (artistId and composerId an
// artist, albumId and videoId an album, playlistId a playlist, mixId a mix) and whose id and
// label (without its markup, trimmed) are not empty becomes a link to an item of that kind,
// titled with the label, its raw "source" the trimmed, upper-cased `source` (an empty raw
// record without one). Any other marker shows its label as plain text. The text is HTML, read
// as plain text first (aboutViewPlainText); empty runs are left out.
[[nodiscard]] QList<AboutTextSpan> aboutTextSpans(const QString &text, const QString &source);

} // namespace orvia

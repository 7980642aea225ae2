#pragma once

// Kugou's page-click usage reports, as the Kugou account screens and the detail pages send
// them. The composition root implements it over the Kugou sign-in state holder.

#include <QString>

namespace orvia {

// Where a page tells Kugou that it was shown or clicked ("Setting", "SoundQuality",
// "AlbumDetail" …).
class KugouPageReports
{
public:
    virtual ~KugouPageReports() = default;

    // One report of a page click, sent without waiting.
    virtual void reportPageClick(QString pageName) = 0;

protected:
    KugouPageReports() = default;
};

} // namespace orvia

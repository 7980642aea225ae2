#pragma once

#include "models/content_item.h"

#include <QList>
#include <QSet>
#include <QString>

namespace orvia {

class ArtistImageOverrideStore;

// What one content list knows of its artist pictures during one list fetch generation: the
// artists already handed to a look-up (or served from the store), so two fills never ask for
// the same artist, and the artists last reported in view. The store keeps what was found for
// the whole run; this book starts afresh whenever the list is reloaded or re-anchored.
//
// An artist's key is its provider (the raw "source", else the list's provider id)
// upper-cased, "|" and its id.
class ContentListArtistFill
{
public:
    // What a fill does with the artists and composers of some items that have no usable
    // picture: those the store has a picture for, copied with it, and those to look up.
    struct Plan
    {
        QList<ContentItem> stored = {};
        QList<ContentItem> lookups = {};
    };

    // `store` must outlive the book.
    ContentListArtistFill(ArtistImageOverrideStore &store, QString providerId);

    // A new generation: nothing attempted, nothing preferred.
    void reset();

    // Marks the stored artists attempted; artists attempted before are not looked up again.
    [[nodiscard]] Plan plan(const QList<ContentItem> &items);
    void markAttempted(const QList<ContentItem> &items);
    // Replaces the artists in view; false when the set is the one already held.
    bool setPreferred(const QList<ContentItem> &items);

    // `items` with every artist and composer given its stored picture where that differs
    // from its own (also over a non-blank picture that is not usable).
    [[nodiscard]] QList<ContentItem> withImageOverrides(const QList<ContentItem> &items) const;

    [[nodiscard]] QString artistKey(const ContentItem &item) const;
    [[nodiscard]] const QSet<QString> &attempted() const { return m_attempted; }

private:
    [[nodiscard]] QString providerOf(const ContentItem &item) const;

    ArtistImageOverrideStore *m_store;
    QString m_providerId;
    QSet<QString> m_attempted;
    QSet<QString> m_preferred;
};

} // namespace orvia

#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace orvia {

// The artist pictures found by looking them up, and the artists whose look-up found none, kept
// for as long as the program runs: a picture found once serves every later list, and an artist
// without one is not looked up again until the next start. The composition root owns the one
// store of the program and hands it to whoever fills artist pictures.
//
// Entries are keyed by the provider upper-cased, "|", the artist's id. An empty id has no key:
// get() gives none, missed() false, and put() and markMissed() do nothing.
class ArtistImageOverrideStore
{
public:
    // The remembered picture (trimmed) while it is still usable; an unusable one is forgotten.
    [[nodiscard]] std::optional<QString> get(const QString &id, const QString &provider);
    // Remembers `url` trimmed and forgets a miss; an unusable URL is ignored.
    void put(const QString &id, const QString &provider, const QString &url);
    [[nodiscard]] bool missed(const QString &id, const QString &provider) const;
    // Forgets the picture and remembers that none was found.
    void markMissed(const QString &id, const QString &provider);
    // Forgets everything (tests).
    void reset();

    // An http(s) URL with a host and no "//" inside its path; on Tidal's web domain the path
    // also needs three non-empty segments (shorter ones are placeholders).
    [[nodiscard]] static bool isUsableUrl(const QString &url);
    [[nodiscard]] static QString key(const QString &provider, const QString &id);

private:
    QHash<QString, QString> m_overrides;
    QSet<QString> m_missed;
};

} // namespace orvia

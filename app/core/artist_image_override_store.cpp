/*
 * Remembers for a key either a picture URL or a failed look-up: put() and markMissed() each remove
 * the key from the other collection, so no key is ever in both.
 */
#include "core/artist_image_override_store.h"

#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

std::optional<QString> ArtistImageOverrideStore::get(const QString &id, const QString &provider)
{
    if (id.isEmpty())
        return std::nullopt;
    const QString k = key(provider, id);
    const auto found = m_overrides.constFind(k);
    if (found == m_overrides.cend())
        return std::nullopt;
    const QString url = found->trimmed();
    if (!isUsableUrl(url)) {
        // The entry goes without being marked as missed, so missed() stays false for this artist.
        m_overrides.remove(k);
        return std::nullopt;
    }
    return url;
}

void ArtistImageOverrideStore::put(const QString &id, const QString &provider, const QString &url)
{
    if (id.isEmpty() || !isUsableUrl(url))
        return;
    const QString k = key(provider, id);
    m_missed.remove(k);
    m_overrides.insert(k, url.trimmed());
}

bool ArtistImageOverrideStore::missed(const QString &id, const QString &provider) const
{
    return !id.isEmpty() && m_missed.contains(key(provider, id));
}

void ArtistImageOverrideStore::markMissed(const QString &id, const QString &provider)
{
    if (id.isEmpty())
        return;
    const QString k = key(provider, id);
    m_overrides.remove(k);
    m_missed.insert(k);
}

void ArtistImageOverrideStore::reset()
{
    m_overrides.clear();
    m_missed.clear();
}

bool ArtistImageOverrideStore::isUsableUrl(const QString &url)
{
    const QString text = url.trimmed();
    if (text.isEmpty() || !text.startsWith(u"http"_s))
        return false;
    const QUrl parsed(text);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return false;
    const QString path = parsed.path(QUrl::FullyEncoded);
    // The "//" after the scheme is not part of the path, so a match means an empty segment within
    // it.
    if (path.contains(u"//"_s))
        return false;
    // A path such as /images/ab/320.jpg has three segments and passes; /images/320.jpg has two and
    // does not.
    if (parsed.host().toLower().contains(u"tidal.com"_s))
        return path.split(u'/', Qt::SkipEmptyParts).size() >= 3;
    return true;
}

// The provider comes first here, the reverse of the other methods, and a swapped call would still
// compile. "tidal" and "42" give "TIDAL|42"; the id keeps its case.
QString ArtistImageOverrideStore::key(const QString &provider, const QString &id)
{
    return provider.toUpper() + u'|' + id;
}

} // namespace orvia

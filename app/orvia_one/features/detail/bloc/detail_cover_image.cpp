/*
 * Finds the further images of an album cover, which lie at numbered URLs beside it, and offers the
 * list to show. Setting a URL or a probe starts resolve(), which clears the old variants and asks
 * the probe. The probe accepts only album-art URLs under the configured music base, then requests
 * number 0, 1 and so on until one does not answer with success. Answers arrive asynchronously, so
 * each resolve() takes a new generation number, and an answer with an older number is dropped.
 */
#include "orvia_one/features/detail/bloc/detail_cover_image.h"

#include "core/network_reply.h"
#include "orvia_one/features/detail/bloc/detail_header_view_rules.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Whether `base` lies under `music`: same scheme, host and port, and a path below music's.
bool liesUnder(const QUrl &base, const QUrl &music)
{
    if (!base.isValid() || !music.isValid() || music.host().isEmpty())
        return false;
    if (base.scheme().compare(music.scheme(), Qt::CaseInsensitive) != 0
        || base.host().compare(music.host(), Qt::CaseInsensitive) != 0)
        return false;
    // Makes a written default port equal to an absent one: https with port 443 matches https
    // without a port.
    const int defaultPort = music.scheme() == u"https"_s ? 443 : 80;
    if (base.port(defaultPort) != music.port(defaultPort))
        return false;
    // A URL that carries a user name or password is refused even if all the rest matches.
    if (!base.userInfo().isEmpty())
        return false;
    // The closing slash makes the match end at a path segment: a base of /music covers /music/v1
    // but not /music2/v1.
    QString prefix = music.path();
    if (!prefix.endsWith(u'/'))
        prefix.append(u'/');
    return base.path().startsWith(prefix);
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

DetailCoverProbe::DetailCoverProbe(MusicBase musicBase, QObject *parent)
    : QObject(parent), m_musicBase(std::move(musicBase))
{ }

DetailCoverProbe::~DetailCoverProbe() = default;

// Cuts the image number off: a URL ending in /v1/albumarts/ab12/3 gives everything up to ab12. One
// that ends in a query or a slash has no number at its end and gives nothing.
std::optional<QString> DetailCoverProbe::albumArtBase(const QString &url)
{
    static const QRegularExpression pattern(u"^(https?://.+)/(\\d+)$"_s);
    if (!url.contains(u"/v1/albumarts/"_s))
        return std::nullopt;
    const QRegularExpressionMatch match = pattern.match(url);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::optional<QString> DetailCoverProbe::probeBase(const QString &url) const
{
    const std::optional<QString> base = albumArtBase(url);
    // The music base is asked for on each probe, so a changed setting counts from the next one on.
    const std::optional<QString> music = m_musicBase ? m_musicBase() : std::nullopt;
    if (!base || !music || music->isEmpty())
        return std::nullopt;
    if (!liesUnder(QUrl(*base, QUrl::StrictMode), QUrl(*music, QUrl::StrictMode)))
        return std::nullopt;
    return base;
}

// Requests run one after another and stop at the first gap, so the answer is an unbroken run from
// 0: if 0 and 1 succeed and 2 is not found, two URLs come back, and 3 is not tried.
QCoro::Task<QStringList> DetailCoverProbe::probeVariants(QString url)
{
    const std::optional<QString> base = probeBase(url);
    if (!base)
        co_return QStringList{};
    if (!m_client) {
        // Released with deleteLater: the last probe to hold it may end inside its reply's
        // "finished", where the manager must not be deleted.
        m_client = std::shared_ptr<QNetworkAccessManager>(new QNetworkAccessManager,
            [](QNetworkAccessManager *client) { client->deleteLater(); });
    }
    // The frame keeps the client: a probe goes on when its owner goes, and only its answer is
    // dropped.
    const std::shared_ptr<QNetworkAccessManager> client = m_client;
    QStringList found;
    for (int n = 0; n < MaxVariants; ++n) {
        const QString variant = *base + u'/' + QString::number(n);
        QNetworkRequest request{QUrl(variant)};
        request.setTransferTimeout(TransferTimeoutMs);
        request.setAttribute(
            QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
        ReplyPtr reply(client->get(request));
        co_await replyFinished(reply.get());
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        // A timeout or connection failure has no status and becomes 0, which ends the search like
        // any other code outside 200 to 299.
        const int code = status.isValid() ? status.toInt() : 0;
        if (code < 200 || code > 299)
            co_return found;
        found.append(variant);
    }
    co_return found;
}

DetailCoverImage::DetailCoverImage(QObject *parent) : QObject(parent)
{ }

DetailCoverImage::~DetailCoverImage() = default;

void DetailCoverImage::setProbe(DetailCoverProbe *probe)
{
    if (m_probe == probe)
        return;
    m_probe = probe;
    Q_EMIT probeChanged();
    resolve();
}

void DetailCoverImage::setUrl(const QString &url)
{
    if (m_url == url)
        return;
    m_url = url;
    Q_EMIT urlChanged();
    // Raised here because the shown list depends on the URL too; resolve() signals nothing when
    // there were no variants to clear.
    Q_EMIT shownChanged();
    resolve();
}

QStringList DetailCoverImage::shown() const
{
    return detailCoverShownImages(m_variants, m_url.trimmed());
}

void DetailCoverImage::setVariants(const QStringList &variants)
{
    if (m_variants == variants)
        return;
    m_variants = variants;
    Q_EMIT variantsChanged();
    Q_EMIT shownChanged();
}

void DetailCoverImage::resolve()
{
    // Raised before the early return, so that clearing the URL or the probe also outdates an
    // answer still on its way.
    ++m_generation;
    setVariants({});
    const QString url = m_url.trimmed();
    if (!m_probe || url.isEmpty() || !url.startsWith(u"http"_s))
        return;
    // Counts the probes under way, as a new one may start before the last has ended. Two
    // overlapping probes take it through 1, 2, 1, 0 and signal only at the first and last step.
    if (m_probing++ == 0)
        Q_EMIT probingChanged();
    const quint64 generation = m_generation;
    QCoro::connect(m_probe->probeVariants(url), this, [this, generation](QStringList found) {
        // Counted down before the generation check, since outdated answers were counted too and
        // would otherwise leave probing on.
        if (--m_probing == 0)
            Q_EMIT probingChanged();
        // The cover moved on to another URL (or probe) meanwhile: this answer is not its own.
        if (generation != m_generation)
            return;
        // A single image gives nothing to switch between, so the variants stay empty.
        if (found.size() > 1)
            setVariants(found);
    });
}

} // namespace orvia

#include "moc_detail_cover_image.cpp"

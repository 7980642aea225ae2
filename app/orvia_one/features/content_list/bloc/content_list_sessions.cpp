/*
 * Reloads a list when a service's sign-in changes in a way that matters to it. The constructor
 * reads each service once as a baseline and connects to its notifier. On a notification, changed()
 * reads again, replaces the baseline, applies the reload rule, then asks `watches` before calling
 * `reload`.
 */
#include "orvia_one/features/content_list/bloc/content_list_sessions.h"

#include "core/lenient_json.h"

#include <exception>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

bool contentListReloadsForSession(
    const QString &code, const ServiceSessionMark &before, const ServiceSessionMark &after)
{
    if (before.signedIn != after.signedIn)
        return true;
    // Both marks agree on signedIn here, so testing one is enough: a signed-in Tidal going from
    // "US" to "DE" reloads, a signed-out one does not.
    return code == u"TIDAL"_s && before.signedIn && after.countryCode != before.countryCode;
}

bool contentListWatchesService(
    const QString &code, const QString &providerId, const ContentItemList &items)
{
    // Just one side is upper-cased, so `code` must arrive in capitals: provider "tidal" matches
    // "TIDAL" but not "tidal".
    if (providerId.toUpper() == code)
        return true;
    for (const ContentItem &item : items) {
        if (memberText(item.raw, "source").toUpper() == code)
            return true;
    }
    return false;
}

ContentListSessionWatch::ContentListSessionWatch(QList<ServiceSessionSource> sources,
    std::function<bool(const QString &code)> watches, std::function<void()> reload, QObject *parent)
    : QObject(parent), m_watches(std::move(watches)), m_reload(std::move(reload))
{
    m_followed.reserve(sources.size());
    for (ServiceSessionSource &source : sources) {
        if (!source.notifier || !source.read)
            continue;
        const ServiceSessionMark first = source.read();
        m_followed.push_back({std::move(source), first});
    }
    // Connected once the vector is complete; the lambda keeps an index into m_followed, which can
    // differ from the one in `sources` because unusable sources are skipped.
    for (std::size_t i = 0; i < m_followed.size(); ++i) {
        connect(m_followed[i].source.notifier.data(), &BlocBase::stateChanged, this,
            [this, i] { changed(i); });
    }
}

ContentListSessionWatch::~ContentListSessionWatch() = default;

void ContentListSessionWatch::changed(std::size_t index)
{
    Followed &followed = m_followed[index];
    const ServiceSessionMark now = followed.source.read();
    // Stored before the early returns, so an ignored change still becomes the baseline of the next
    // comparison.
    const ServiceSessionMark before = std::exchange(followed.last, now);
    if (!contentListReloadsForSession(followed.source.code, before, now))
        return;
    bool watched = true;
    try {
        watched = !m_watches || m_watches(followed.source.code);
    } catch (const std::exception &) {
        watched = false;
    }
    if (!watched)
        return;
    if (m_reload)
        m_reload();
}

} // namespace orvia

#include "moc_content_list_sessions.cpp"

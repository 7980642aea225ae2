/*
 * Turns a service's own feed kind into the profile of one tab. The kind is first mapped to a name;
 * that name alone then sets the home, my and classics flags and is looked up in the service's list
 * of cacheable tabs. The factories differ only in their service and that list, while the cache
 * namespace follows from the service.
 */
#include "orvia_one/features/service_feed/bloc/service_feed_profile.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

using Service = ServiceFeedProfile::Service;

// The kind's number is the index into the list, so the list must keep the enum's order; a kind
// inserted in only one of them would shift the names after it. A number past the end gives an
// empty name, which sets no flag and is not cacheable.
QString feedKindName(TidalFeedKind kind)
{
    static const QStringList names{
        u"home"_s, u"classics"_s, u"explore"_s, u"video"_s, u"hires"_s, u"my"_s};
    return names.value(int(kind));
}
QString feedKindName(QobuzFeedKind kind)
{
    static const QStringList names{u"home"_s, u"classics"_s, u"explore"_s, u"my"_s};
    return names.value(int(kind));
}
QString feedKindName(AppleMusicFeedKind kind)
{
    static const QStringList names{u"home"_s, u"classics"_s, u"explore"_s, u"my"_s};
    return names.value(int(kind));
}
QString feedKindName(BugsFeedKind kind)
{
    static const QStringList names{u"home"_s, u"explore"_s, u"my"_s};
    return names.value(int(kind));
}
QString feedKindName(KugouFeedKind kind)
{
    static const QStringList names{u"home"_s, u"explore"_s, u"recommend"_s, u"my"_s};
    return names.value(int(kind));
}

ServiceFeedProfile profileOf(Service service, QString name, QStringList cacheable)
{
    ServiceFeedProfile profile;
    profile.service = service;
    profile.home = name == u"home"_s;
    profile.my = name == u"my"_s;
    profile.classics = name == u"classics"_s;
    profile.cacheable = cacheable.contains(name);
    // Moved last, because the comparisons and the lookup above still read the name.
    profile.kindName = std::move(name);
    return profile;
}

} // namespace ORVIA_UNIT
} // namespace

using namespace ORVIA_UNIT;

ServiceFeedProfile ServiceFeedProfile::tidal(TidalFeedKind kind)
{
    // The my tab is not in this list, so TidalFeedKind::my gives my = true and cacheable = false.
    return profileOf(Service::tidal, feedKindName(kind),
        {u"home"_s, u"classics"_s, u"explore"_s, u"video"_s, u"hires"_s});
}

ServiceFeedProfile ServiceFeedProfile::qobuz(QobuzFeedKind kind)
{
    return profileOf(Service::qobuz, feedKindName(kind), {u"home"_s, u"classics"_s, u"explore"_s});
}

ServiceFeedProfile ServiceFeedProfile::appleMusic(AppleMusicFeedKind kind)
{
    return profileOf(
        Service::appleMusic, feedKindName(kind), {u"home"_s, u"classics"_s, u"explore"_s});
}

ServiceFeedProfile ServiceFeedProfile::bugs(BugsFeedKind kind)
{
    return profileOf(Service::bugs, feedKindName(kind), {u"home"_s, u"explore"_s});
}

ServiceFeedProfile ServiceFeedProfile::kugou(KugouFeedKind kind)
{
    // Neither recommend nor my is listed, so both come out with cacheable false.
    return profileOf(Service::kugou, feedKindName(kind), {u"home"_s, u"explore"_s});
}

QString ServiceFeedProfile::cacheNamespace() const
{
    switch (service) {
    case Service::tidal:
        return u"tidal_feed"_s;
    case Service::qobuz:
        return u"qobuz_feed"_s;
    case Service::appleMusic:
        return u"apple_music_feed"_s;
    case Service::bugs:
        return u"bugs_feed"_s;
    case Service::kugou:
        return u"kugou_feed"_s;
    }
    // Reached only with a value outside the enum.
    return {};
}

} // namespace orvia

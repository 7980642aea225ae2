#include "data/stores/home_feed_caches.h"

#include "data/stores/home_feed_cache_store.h"
#include "data/stores/music_home_cache.h"

#include <QList>

#include <memory>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

QStringList HomeFeedCaches::feedNamespaces()
{
    return {u"orvia_home"_s, u"music_home_orvia"_s, u"music_my"_s, u"orvia_tube_classic"_s,
        u"tidal_feed"_s, u"qobuz_feed"_s, u"apple_music_feed"_s, u"bugs_feed"_s, u"kugou_feed"_s};
}

QCoro::Task<> HomeFeedCaches::clearAll(HomeFeedCacheStore &store)
{
    // The caches live as long as their clears; every clear starts before the first is awaited.
    std::vector<std::unique_ptr<NamespaceFeedCache>> feeds;
    const auto musicHome = std::make_unique<MusicHomeCache>(store);
    std::vector<QCoro::Task<>> clears;
    const QStringList names = feedNamespaces();
    for (qsizetype i = 0; i < names.size(); ++i) {
        feeds.push_back(std::make_unique<NamespaceFeedCache>(store, names.at(i)));
        clears.push_back(feeds.back()->clearAll());
        // The music home's snapshots start after the first three, as the homes list them.
        if (i == 2)
            clears.push_back(musicHome->clearAll());
    }
    for (QCoro::Task<> &clear : clears)
        co_await std::move(clear);
}

} // namespace orvia

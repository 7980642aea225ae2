#include "data/stores/home_feed_cache_store.h"

#include "core/legacy_feed_cache_store.h"
#include "core/logging.h"
#include "data/stores/feed_module_codec.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <coroutine>

#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace feed_cache_store_detail {

const QString MusicHome = u"musicHome"_s;

// The namespaces that once had a preference key of their own.
std::optional<QString> ownLegacyKey(const QString &nameSpace)
{
    if (nameSpace == u"tidal_feed"_s)
        return u"tidal"_s;
    if (nameSpace == u"qobuz_feed"_s)
        return u"qobuz"_s;
    if (nameSpace == u"apple_music_feed"_s)
        return u"apple_music"_s;
    if (nameSpace == u"bugs_feed"_s)
        return u"bugs"_s;
    return std::nullopt;
}

std::optional<Json> objectOf(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    std::optional<Json> parsed = parseJson(text->toUtf8());
    if (!parsed || !parsed->is_object())
        return std::nullopt;
    return parsed;
}

// Lets the caller go on first: every operation starts from the event loop, so operations asked
// for together queue in the order they were asked for before any of them runs.
struct LaterStart
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) const
    {
        completer_detail::resumeLater(waiter);
    }
    void await_resume() const noexcept { }
};

QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &thrown) {
        return QString::fromUtf8(thrown.what());
    } catch (...) {
        return u"unknown error"_s;
    }
}

} // namespace feed_cache_store_detail

namespace fcs = feed_cache_store_detail;

HomeFeedCacheStore::HomeFeedCacheStore(QString folder, LegacyFeedCacheStore *legacy)
    : m_folder(std::move(folder)), m_legacy(legacy)
{
}

QString HomeFeedCacheStore::fileNameFor(const QString &nameSpace)
{
    QString name = nameSpace;
    for (QChar &c : name) {
        const bool kept = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z')
            || (c >= u'0' && c <= u'9') || c == u'_' || c == u'-';
        if (!kept)
            c = u'_';
    }
    return name + u".json"_s;
}

QString HomeFeedCacheStore::filePath(const QString &nameSpace) const
{
    return m_folder + u'/' + fileNameFor(nameSpace);
}

HomeFeedCacheStore::Turn HomeFeedCacheStore::enter(const QString &nameSpace)
{
    Turn turn;
    const auto found = m_chains.constFind(nameSpace);
    if (found != m_chains.cend())
        turn.previous = *found;
    else
        turn.previous.complete();
    m_chains.insert(nameSpace, turn.mine);
    return turn;
}

void HomeFeedCacheStore::leave(const QString &nameSpace, const Turn &turn)
{
    turn.mine.safeComplete();
    const auto found = m_chains.constFind(nameSpace);
    if (found != m_chains.cend() && *found == turn.mine)
        m_chains.remove(nameSpace);
}

void HomeFeedCacheStore::writeFile(const QString &nameSpace, const Json &content) const
{
    if (!QDir().mkpath(m_folder))
        throw std::runtime_error("cannot create " + m_folder.toStdString());
    QSaveFile file(filePath(nameSpace));
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error(file.errorString().toStdString());
    const QByteArray text = QByteArray::fromStdString(content.dump());
    if (file.write(text) != text.size())
        throw std::runtime_error(file.errorString().toStdString());
    if (!file.commit())
        throw std::runtime_error(file.errorString().toStdString());
}

std::optional<Json> HomeFeedCacheStore::migrationSource(const QString &nameSpace) const
{
    if (!m_legacy)
        return std::nullopt;
    if (const auto own = fcs::ownLegacyKey(nameSpace)) {
        if (*own == u"tidal"_s)
            return fcs::objectOf(m_legacy->tidalFeedCache());
        if (*own == u"qobuz"_s)
            return fcs::objectOf(m_legacy->qobuzFeedCache());
        if (*own == u"apple_music"_s)
            return fcs::objectOf(m_legacy->appleMusicFeedCache());
        return fcs::objectOf(m_legacy->bugsFeedCache());
    }
    const auto home = fcs::objectOf(m_legacy->homeFeedCache());
    if (!home)
        return std::nullopt;
    const auto entry = home->find(toStd(nameSpace));
    if (entry == home->end() || !entry->is_object())
        return std::nullopt;
    return *entry;
}

QCoro::Task<> HomeFeedCacheStore::purgeLegacy(QString nameSpace)
{
    LegacyFeedCacheStore *legacy = m_legacy;
    if (!legacy)
        co_return;
    try {
        if (const auto own = fcs::ownLegacyKey(nameSpace)) {
            if (*own == u"tidal"_s)
                co_await legacy->removeTidalFeedCache();
            else if (*own == u"qobuz"_s)
                co_await legacy->removeQobuzFeedCache();
            else if (*own == u"apple_music"_s)
                co_await legacy->removeAppleMusicFeedCache();
            else
                co_await legacy->removeBugsFeedCache();
            co_return;
        }
        auto home = fcs::objectOf(legacy->homeFeedCache());
        if (!home || !home->contains(toStd(nameSpace)))
            co_return;
        home->erase(toStd(nameSpace));
        if (home->empty())
            co_await legacy->removeHomeFeedCache();
        else
            co_await legacy->setHomeFeedCache(QString::fromStdString(home->dump()));
    } catch (...) {
        // The old data stays; nothing reads it once the file exists.
    }
}

QCoro::Task<Json> HomeFeedCacheStore::load(QString nameSpace)
{
    QFile file(filePath(nameSpace));
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            Logging::d(u"feed cache file read failed ["_s + nameSpace + u"]: "_s + file.errorString());
            co_return Json::object();
        }
        const QByteArray text = file.readAll();
        if (text.trimmed().isEmpty())
            co_return Json::object();
        std::optional<Json> parsed = parseJson(text);
        if (!parsed || !parsed->is_object()) {
            Logging::d(u"feed cache file read failed ["_s + nameSpace + u"]: not a JSON object"_s);
            co_return Json::object();
        }
        co_return *parsed;
    }
    const std::optional<Json> migrated = migrationSource(nameSpace);
    if (!migrated || migrated->empty())
        co_return Json::object();
    bool written = false;
    try {
        writeFile(nameSpace, *migrated);
        written = true;
    } catch (const std::exception &error) {
        Logging::d(u"feed cache migrate failed ["_s + nameSpace + u"]: "_s
            + QString::fromUtf8(error.what()));
    }
    if (written)
        co_await purgeLegacy(nameSpace);
    co_return *migrated;
}

QCoro::Task<std::optional<Json>> HomeFeedCacheStore::readSection(QString nameSpace, QString section)
{
    const Turn turn = enter(nameSpace);
    co_await fcs::LaterStart{};
    co_await turn.previous.future();
    std::exception_ptr failure;
    std::optional<Json> found;
    try {
        const Json content = co_await load(nameSpace);
        const auto entry = content.find(toStd(section));
        if (entry != content.end() && entry->is_object())
            found = *entry;
    } catch (...) {
        failure = std::current_exception();
    }
    leave(nameSpace, turn);
    if (failure)
        std::rethrow_exception(failure);
    co_return found;
}

QCoro::Task<> HomeFeedCacheStore::writeSection(QString nameSpace, QString section, Json object)
{
    const qint64 epoch = m_epochs.value(nameSpace, 0);
    const Turn turn = enter(nameSpace);
    co_await fcs::LaterStart{};
    co_await turn.previous.future();
    std::exception_ptr failure;
    try {
        // A clear of the namespace ran after this write was asked for: it wins.
        if (m_epochs.value(nameSpace, 0) == epoch) {
            Json content = co_await load(nameSpace);
            content[toStd(section)] = std::move(object);
            writeFile(nameSpace, content);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    leave(nameSpace, turn);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> HomeFeedCacheStore::clearSection(QString nameSpace, QString section)
{
    const Turn turn = enter(nameSpace);
    co_await fcs::LaterStart{};
    co_await turn.previous.future();
    std::exception_ptr failure;
    try {
        Json content = co_await load(nameSpace);
        if (content.contains(toStd(section))) {
            content.erase(toStd(section));
            if (content.empty())
                QFile::remove(filePath(nameSpace));
            else
                writeFile(nameSpace, content);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    leave(nameSpace, turn);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> HomeFeedCacheStore::clearEntry(QString nameSpace)
{
    const Turn turn = enter(nameSpace);
    co_await fcs::LaterStart{};
    co_await turn.previous.future();
    std::exception_ptr failure;
    try {
        m_epochs[nameSpace] += 1;
        QFile::remove(filePath(nameSpace));
        co_await purgeLegacy(nameSpace);
    } catch (...) {
        failure = std::current_exception();
    }
    leave(nameSpace, turn);
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<std::optional<Json>> HomeFeedCacheStore::readEntry()
{
    const QString nameSpace = fcs::MusicHome;
    const Turn turn = enter(nameSpace);
    co_await fcs::LaterStart{};
    co_await turn.previous.future();
    std::exception_ptr failure;
    std::optional<Json> found;
    try {
        Json content = co_await load(nameSpace);
        if (!content.empty())
            found = std::move(content);
    } catch (...) {
        failure = std::current_exception();
    }
    leave(nameSpace, turn);
    if (failure)
        std::rethrow_exception(failure);
    co_return found;
}

NamespaceFeedCache::NamespaceFeedCache(HomeFeedCacheStore &store, QString nameSpace)
    : m_store(&store), m_nameSpace(std::move(nameSpace))
{
}

QCoro::Task<std::optional<StoredFeed>> NamespaceFeedCache::read(QString section)
{
    const QString where = m_nameSpace + u'/' + section;
    std::exception_ptr failure;
    std::optional<StoredFeed> feed;
    try {
        const std::optional<Json> stored = co_await m_store->readSection(m_nameSpace, section);
        if (stored) {
            const auto fetchedAt = stored->find("fetchedAt");
            if (fetchedAt == stored->end() || !fetchedAt->is_number())
                throw std::runtime_error("no fetchedAt");
            const double ms = fetchedAt->get<double>();
            if (!QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC).isValid())
                throw std::runtime_error("fetchedAt is no time");
            const auto device = stored->find("deviceId");
            if (device != stored->end() && !device->is_string())
                throw std::runtime_error("deviceId is no text");
            const auto modules = stored->find("modules");
            if (modules == stored->end())
                throw std::runtime_error("no modules");
            feed = StoredFeed{.modules = feed_module_codec::decodeModules(*modules),
                .deviceId = device == stored->end()
                    ? std::nullopt
                    : std::optional(fromStd(device->get<std::string>()))};
        }
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        Logging::d(u"feed cache read failed ["_s + where + u"]: "_s + fcs::describe(failure));
        co_return std::nullopt;
    }
    co_return feed;
}

QCoro::Task<> NamespaceFeedCache::write(QString section, QList<ContentModule> modules,
    QDateTime fetchedAt, std::optional<QString> deviceId)
{
    const QString where = m_nameSpace + u'/' + section;
    std::exception_ptr failure;
    try {
        Json object = Json::object();
        object["fetchedAt"] = fetchedAt.toMSecsSinceEpoch();
        if (deviceId)
            object["deviceId"] = toStd(*deviceId);
        object["modules"] = feed_module_codec::encodeModules(modules);
        co_await m_store->writeSection(m_nameSpace, section, std::move(object));
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Logging::d(u"feed cache write failed ["_s + where + u"]: "_s + fcs::describe(failure));
}

QCoro::Task<> NamespaceFeedCache::clear(QString section)
{
    const QString where = m_nameSpace + u'/' + section;
    std::exception_ptr failure;
    try {
        co_await m_store->clearSection(m_nameSpace, section);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Logging::d(u"feed cache clear failed ["_s + where + u"]: "_s + fcs::describe(failure));
}

QCoro::Task<> NamespaceFeedCache::clearAll()
{
    std::exception_ptr failure;
    try {
        co_await m_store->clearEntry(m_nameSpace);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Logging::d(u"feed cache clearAll failed ["_s + m_nameSpace + u"]: "_s + fcs::describe(failure));
}

} // namespace orvia

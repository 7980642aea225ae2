#include "data/stores/home_feed_cache_store.h"

#include "core/clamped_number.h"
#include "core/error_value.h"
#include "core/legacy_feed_cache_store.h"
#include "core/logging.h"
#include "data/stores/feed_module_codec.h"

#include <QCoroFuture>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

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

// What a worker read of a namespace's file: whether it exists and its object (empty when the
// file is empty or unreadable; `failure` says why it was unreadable).
struct FileRead
{
    bool exists = false;
    Json content = Json::object();
    QString failure = {};
};

// On a worker: reads and parses a namespace's file.
FileRead readFeedFile(const QString &path)
{
    FileRead read;
    QFile file(path);
    if (!file.exists())
        return read;
    read.exists = true;
    if (!file.open(QIODevice::ReadOnly)) {
        read.failure = file.errorString();
        return read;
    }
    const QByteArray text = file.readAll();
    if (text.trimmed().isEmpty())
        return read;
    std::optional<Json> parsed = parseJson(text);
    if (!parsed || !parsed->is_object()) {
        read.failure = u"not a JSON object"_s;
        return read;
    }
    read.content = std::move(*parsed);
    return read;
}

// On a worker: replaces a namespace's file whole; the failure, or empty.
QString writeFeedFile(const QString &folder, const QString &path, const Json &content)
{
    if (!QDir().mkpath(folder))
        return u"cannot create "_s + folder;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray text = QByteArray::fromStdString(content.dump());
    if (file.write(text) != text.size())
        return file.errorString();
    if (!file.commit())
        return file.errorString();
    return {};
}

// On a worker: removes a namespace's file.
bool removeFeedFile(const QString &path)
{
    return QFile::remove(path);
}

[[noreturn]] void throwGone()
{
    throw std::runtime_error("the feed cache store is gone");
}

} // namespace feed_cache_store_detail

namespace fcs = feed_cache_store_detail;

HomeFeedCacheStore::HomeFeedCacheStore(QString folder, LegacyFeedCacheStore *legacy)
    : m_folder(std::move(folder)), m_legacy(legacy)
{ }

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

QCoro::Task<HomeFeedCacheStore::Turn> HomeFeedCacheStore::takeTurn(QString nameSpace)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const Turn turn = enter(nameSpace);
    co_await fcs::LaterStart{};
    co_await turn.previous.future();
    if (!alive) {
        // The store went while this waited: the ones queued behind it end the same way.
        turn.mine.safeComplete();
        fcs::throwGone();
    }
    co_return turn;
}

void HomeFeedCacheStore::leave(HomeFeedCacheStore *store, const QString &nameSpace,
    const Turn &turn, const std::exception_ptr &failure)
{
    turn.mine.safeComplete();
    if (store) {
        const auto found = store->m_chains.constFind(nameSpace);
        if (found != store->m_chains.cend() && *found == turn.mine)
            store->m_chains.remove(nameSpace);
    }
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<> HomeFeedCacheStore::writeFile(QString nameSpace, Json content)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QFuture<QString> writing
        = QtConcurrent::run(fcs::writeFeedFile, m_folder, filePath(nameSpace), std::move(content));
    const QString failure = co_await writing;
    if (!failure.isEmpty())
        throw std::runtime_error(failure.toStdString());
    if (!alive)
        fcs::throwGone();
}

QCoro::Task<> HomeFeedCacheStore::removeFile(QString nameSpace)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    QFuture<bool> removing = QtConcurrent::run(fcs::removeFeedFile, filePath(nameSpace));
    co_await removing;
    if (!alive)
        fcs::throwGone();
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
    const Lifetime::Guard alive = m_lifetime.guard();
    QFuture<fcs::FileRead> reading = QtConcurrent::run(fcs::readFeedFile, filePath(nameSpace));
    fcs::FileRead read = co_await reading;
    if (!alive)
        fcs::throwGone();
    if (read.exists) {
        if (!read.failure.isEmpty())
            Logging::d(u"feed cache file read failed ["_s + nameSpace + u"]: "_s + read.failure);
        co_return std::move(read.content);
    }
    const std::optional<Json> migrated = migrationSource(nameSpace);
    if (!migrated || migrated->empty())
        co_return Json::object();
    bool written = false;
    try {
        QCoro::Task<> writing = writeFile(nameSpace, *migrated);
        co_await std::move(writing);
        written = true;
    } catch (const std::exception &error) {
        Logging::d(u"feed cache migrate failed ["_s + nameSpace + u"]: "_s
            + QString::fromUtf8(error.what()));
    }
    if (!alive)
        fcs::throwGone();
    if (written) {
        QCoro::Task<> purging = purgeLegacy(nameSpace);
        co_await std::move(purging);
    }
    co_return *migrated;
}

QCoro::Task<std::optional<Json>> HomeFeedCacheStore::readSection(QString nameSpace, QString section)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const Turn turn = co_await takeTurn(nameSpace);
    std::exception_ptr failure;
    std::optional<Json> found;
    try {
        // The store may have gone while the turn came: the failure then leaves the turn too.
        alive.check();
        QCoro::Task<Json> loading = load(nameSpace);
        const Json content = co_await std::move(loading);
        const auto entry = content.find(toStd(section));
        if (entry != content.end() && entry->is_object())
            found = *entry;
    } catch (...) {
        failure = std::current_exception();
    }
    leave(alive ? this : nullptr, nameSpace, turn, failure);
    co_return found;
}

QCoro::Task<> HomeFeedCacheStore::writeSection(QString nameSpace, QString section, Json object)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const qint64 epoch = m_epochs.value(nameSpace, 0);
    const Turn turn = co_await takeTurn(nameSpace);
    std::exception_ptr failure;
    try {
        alive.check();
        // A clear of the namespace ran after this write was asked for: it wins.
        if (m_epochs.value(nameSpace, 0) == epoch) {
            QCoro::Task<Json> loading = load(nameSpace);
            Json content = co_await std::move(loading);
            alive.check();
            content[toStd(section)] = std::move(object);
            QCoro::Task<> writing = writeFile(nameSpace, std::move(content));
            co_await std::move(writing);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    leave(alive ? this : nullptr, nameSpace, turn, failure);
}

QCoro::Task<> HomeFeedCacheStore::clearSection(QString nameSpace, QString section)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const Turn turn = co_await takeTurn(nameSpace);
    std::exception_ptr failure;
    try {
        alive.check();
        QCoro::Task<Json> loading = load(nameSpace);
        Json content = co_await std::move(loading);
        alive.check();
        if (content.contains(toStd(section))) {
            content.erase(toStd(section));
            QCoro::Task<> changing = content.empty() ? removeFile(nameSpace)
                                                     : writeFile(nameSpace, std::move(content));
            co_await std::move(changing);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    leave(alive ? this : nullptr, nameSpace, turn, failure);
}

QCoro::Task<> HomeFeedCacheStore::clearEntry(QString nameSpace)
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const Turn turn = co_await takeTurn(nameSpace);
    std::exception_ptr failure;
    try {
        alive.check();
        m_epochs[nameSpace] += 1;
        QCoro::Task<> removing = removeFile(nameSpace);
        co_await std::move(removing);
        alive.check();
        QCoro::Task<> purging = purgeLegacy(nameSpace);
        co_await std::move(purging);
    } catch (...) {
        failure = std::current_exception();
    }
    leave(alive ? this : nullptr, nameSpace, turn, failure);
}

QCoro::Task<std::optional<Json>> HomeFeedCacheStore::readEntry()
{
    const Lifetime::Guard alive = m_lifetime.guard();
    const QString nameSpace = fcs::MusicHome;
    const Turn turn = co_await takeTurn(nameSpace);
    std::exception_ptr failure;
    std::optional<Json> found;
    try {
        alive.check();
        QCoro::Task<Json> loading = load(nameSpace);
        Json content = co_await std::move(loading);
        if (!content.empty())
            found = std::move(content);
    } catch (...) {
        failure = std::current_exception();
    }
    leave(alive ? this : nullptr, nameSpace, turn, failure);
    co_return found;
}

NamespaceFeedCache::NamespaceFeedCache(HomeFeedCacheStore &store, QString nameSpace)
    : m_store(&store), m_nameSpace(std::move(nameSpace))
{ }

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
            const std::optional<qint64> ms = fittingInteger(fetchedAt->get<double>());
            if (!ms || !QDateTime::fromMSecsSinceEpoch(*ms, Qt::UTC).isValid())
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
        Logging::d(u"feed cache read failed ["_s + where + u"]: "_s
            + ErrorValue::fromException(failure).message);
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
        Logging::d(u"feed cache write failed ["_s + where + u"]: "_s
            + ErrorValue::fromException(failure).message);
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
        Logging::d(u"feed cache clear failed ["_s + where + u"]: "_s
            + ErrorValue::fromException(failure).message);
}

QCoro::Task<> NamespaceFeedCache::clearAll()
{
    // The cache may be gone when the store answers: only locals are read after the await.
    const QString nameSpace = m_nameSpace;
    std::exception_ptr failure;
    try {
        co_await m_store->clearEntry(nameSpace);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Logging::d(u"feed cache clearAll failed ["_s + nameSpace + u"]: "_s
            + ErrorValue::fromException(failure).message);
}

} // namespace orvia

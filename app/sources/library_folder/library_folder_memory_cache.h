#pragma once

#include "core/device_connection.h"
#include "core/single_flight.h"

#include <QCoroTask>
#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

namespace orvia {

// The page loads still running, app-wide, by key: identical loads that start while one is in
// flight share it, so two list screens opening the same page (or one rebuilt during its load)
// send one request. It holds no results: once a load ends, successfully or not, its key is
// forgotten and the next identical load asks again. Every joined caller gets the same outcome,
// the failure included.
//
// It also sizes the pages of a library folder's items and builds the keys under which list
// pages are shared, scoped to the connected streamer: the device scope is the trimmed device
// id of the current connection, else its trimmed address, else empty. Keys are built anew on
// every call, so a switch of streamer changes them all at once.
//
// One per app, made by the composition root; clear() when the streamer changes, when the
// member's folders change and when the media library refreshes. Main thread only.
class LibraryFolderMemoryCache
{
public:
    using DeviceGetter = std::function<DeviceConnection()>;

    // Without a device getter the scope is empty.
    explicit LibraryFolderMemoryCache(DeviceGetter device = {});
    ~LibraryFolderMemoryCache();
    LibraryFolderMemoryCache(const LibraryFolderMemoryCache &) = delete;
    LibraryFolderMemoryCache &operator=(const LibraryFolderMemoryCache &) = delete;

    // The load in flight under `key`, else the one `loader()` starts (a callable answering a
    // QCoro::Task of the caller's result type). When that load ends its key is forgotten, but
    // only while it still is the load kept there (a clear() and a newer load stay untouched).
    template<typename Loader>
    [[nodiscard]] auto shareInflight(const QString &key, Loader &&loader)
        -> std::invoke_result_t<Loader &>;
    // Forgets every load in flight; their callers still get their results, only new callers no
    // longer join them.
    void clear() { m_loads.clear(); }
    [[nodiscard]] bool isLoading(const QString &key) const;

    // 500 for "TRACK" (any case), 50 for every other type.
    [[nodiscard]] static int pageSizeForType(const QString &dataType);

    [[nodiscard]] QString deviceScope() const;
    // scope|id|TYPE|suffix, an absent suffix written "null".
    [[nodiscard]] QString key(
        qint64 folderId, const std::optional<QString> &sortSuffix, const QString &dataType) const;
    // The folder key of a "library_folder:<id>[:<type>…]" path (its type "TRACK" when the path
    // has none); none for other paths and for an id that is not a number above 0.
    [[nodiscard]] std::optional<QString> keyForPath(
        const QString &path, const std::optional<QString> &sortSuffix) const;
    // The key of a list page: the folder key for a folder path, else
    // scope|path|suffix|first|second|filter. None for an empty path (the caller then loads
    // without sharing).
    [[nodiscard]] std::optional<QString> viewAllKey(const QString &path, int firstSortIndex,
        int secondSortIndex, const std::optional<QString> &sortSuffix,
        const QString &filterKey) const;

private:
    struct Load
    {
        virtual ~Load() = default;
        [[nodiscard]] virtual bool isRunning() const = 0;
    };
    template<typename T>
    struct TypedLoad final : Load
    {
        SingleFlight<T> flight;
        [[nodiscard]] bool isRunning() const override { return flight.isRunning(); }
    };

    // Drops the entries whose load has ended.
    void prune();

    DeviceGetter m_device;
    // A load outlives its entry: clearing or pruning never cuts one off.
    QHash<QString, std::shared_ptr<Load>> m_loads;
};

template<typename Loader>
auto LibraryFolderMemoryCache::shareInflight(const QString &key, Loader &&loader)
    -> std::invoke_result_t<Loader &>
{
    using Task = std::invoke_result_t<Loader &>;
    using Result = typename Task::value_type;
    prune();
    std::shared_ptr<Load> &entry = m_loads[key];
    auto *typed = dynamic_cast<TypedLoad<Result> *>(entry.get());
    if (!typed) {
        auto made = std::make_shared<TypedLoad<Result>>();
        typed = made.get();
        entry = std::move(made);
    }
    return typed->flight.run([&loader] { return loader(); });
}

} // namespace orvia

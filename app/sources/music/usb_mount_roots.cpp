/*
 * Marks library items as playable or not by comparing their paths with the mount roots the
 * streamer reports. markPlayability asks UsbMountRoots for the roots once per batch, runs each
 * item's path through isFailFile and writes the result into the item's raw record. UsbMountRoots
 * keeps the last list for CacheLife and passes its requests through one SingleFlight; cache,
 * flight and generation sit in a State that running coroutines share.
 */
#include "sources/music/usb_mount_roots.h"

#include "core/clock.h"
#include "core/json.h"
#include "core/lenient_json.h"
#include "core/single_flight.h"
#include "services/streamer/orvia_music_dio_service.h"

#include <chrono>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

// Held by shared_ptr so that a fetch still waiting can finish after the UsbMountRoots is gone. The
// clock and the service are only pointed to and have to outlive such a fetch as well.
struct UsbMountRoots::State
{
    Clock *clock = nullptr;
    OrviaMusicDioService *service = nullptr;
    std::optional<QStringList> list;
    std::chrono::milliseconds fetchedAt{0};
    // Bumped by clear(), so a request it forgot does not fill the cache afterwards.
    int generation = 0;
    SingleFlight<QStringList> flight;
};

namespace {
namespace ORVIA_UNIT {

constexpr std::chrono::milliseconds CacheLife = 30s;

QStringList rootsOf(const Json &answer)
{
    QStringList roots;
    const Json *list = firstPresentMember(answer, {"arr", "externalArr", "list", "mounts", "data"});
    if (!list || !list->is_array())
        return roots;
    for (const Json &element : *list) {
        QString root;
        if (element.is_string())
            root = valueText(&element).trimmed();
        else if (element.is_object())
            root = firstPresentMemberText(element, {"path", "name"}).trimmed();
        if (!root.isEmpty())
            roots.append(root);
    }
    return roots;
}

QCoro::Task<QStringList> fetch(
    std::shared_ptr<UsbMountRoots::State> state, QString base, QString mediaType)
{
    const int generation = state->generation;
    std::optional<QStringList> roots;
    try {
        const Json answer = co_await state->service->fetchFolderMounts(base, mediaType);
        // An answer without a list gives an empty but present result, which is cached like any
        // other; only an exception leaves roots unset.
        roots = rootsOf(answer);
    } catch (const std::exception &) {
        // The last list stands in for the answer; the streamer is asked again next time.
    }
    if (!roots)
        co_return state->list.value_or(QStringList());
    // If clear() ran during the wait, say generation 0 at the start and 1 now, the caller still
    // gets this answer but the cache is left alone.
    if (generation == state->generation) {
        state->list = *roots;
        state->fetchedAt = state->clock->monotonicNow();
    }
    co_return *roots;
}

} // namespace ORVIA_UNIT
} // namespace

UsbMountRoots::UsbMountRoots(Clock &clock, OrviaMusicDioService &service)
    : m_state(std::make_shared<State>())
{
    m_state->clock = &clock;
    m_state->service = &service;
}

UsbMountRoots::~UsbMountRoots() = default;

QCoro::Task<QStringList> UsbMountRoots::roots(std::optional<QString> controlBase, QString mediaType)
{
    const auto state = m_state;
    if (state->list && state->clock->monotonicNow() - state->fetchedAt < ORVIA_UNIT::CacheLife)
        co_return QStringList(*state->list);
    if (!controlBase || controlBase->isEmpty()) {
        // Without a base no new request can be made, but one already running may still answer. The
        // Start passed along is empty, so this is tried only while a flight is running.
        if (state->flight.isRunning()) {
            const SingleFlight<QStringList>::Start none;
            co_return co_await state->flight.run(none);
        }
        co_return QStringList{};
    }
    const QString base = *controlBase;
    const auto start
        = [state, base, mediaType] { return ORVIA_UNIT::fetch(state, base, mediaType); };
    co_return co_await state->flight.run(start);
}

void UsbMountRoots::clear()
{
    ++m_state->generation;
    m_state->list.reset();
    m_state->fetchedAt = std::chrono::milliseconds{0};
    m_state->flight.reset();
}

bool isFailFile(const QString &deviceAddress, const QStringList &roots, const QString &path)
{
    if (path.isEmpty())
        return true;
    if (path.startsWith(u"/mnt/media_rw/cifs"_s)) {
        const QStringList parts = deviceAddress.split(u'.');
        if (parts.size() < 4)
            return true;
        // For a device address a.b.c.d this is a.b.c, and a share whose path lacks that text
        // counts as failed.
        const QString subnet = deviceAddress.left(deviceAddress.lastIndexOf(u'.'));
        return !path.contains(subnet);
    }
    if (path.startsWith(u"http://"_s) || path.startsWith(u"ftp://"_s))
        return false;
    // Stays false when no usable root is known, and the file then passes. With the one root
    // "/mnt/usb1", "/mnt/usb2/a.flac" fails.
    bool anyRoot = false;
    for (const QString &root : roots) {
        if (root.isEmpty())
            continue;
        anyRoot = true;
        if (path.contains(root))
            return false;
    }
    return anyRoot;
}

QString libraryFilePath(const Json &record)
{
    for (const std::string_view key : {"#pat", "path", "playUrl"}) {
        if (const QString path = memberText(record, key); !path.isEmpty())
            return path;
    }
    return {};
}

QCoro::Task<QList<ContentItem>> markPlayability(
    UsbMountRoots &roots, DeviceConnection connection, QString mediaType, QList<ContentItem> items)
{
    const std::optional<QString> base = connection.controlApiBase();
    // Without a control base the roots cannot be asked for, so the items go back without an
    // "_isPlayable" mark rather than with a false one.
    if (items.isEmpty() || !base)
        co_return items;
    const QStringList mounts = co_await roots.roots(base, mediaType);
    const QString address = connection.ip.value_or(QString()).trimmed();
    for (ContentItem &item : items) {
        Json raw = item.raw;
        // A record with none of the path keys gives an empty path and is marked false.
        raw["_isPlayable"] = !isFailFile(address, mounts, libraryFilePath(raw));
        item = item.copyWith({.raw = std::move(raw)});
    }
    co_return items;
}

} // namespace orvia

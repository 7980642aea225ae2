/*
 * Turns the controller's open notice into a list of tickable candidates and carries the user's
 * answer to the media library. Each controller signal runs synchronise(), which starts reads and
 * the periodic timer while the notice is open, and drops everything once it closes. The reads and
 * finish() are detached coroutines, so after each wait they must check that this object still
 * exists before they touch it. Closing the notice at the end of finish() comes back through
 * synchronise(), which is what empties the list.
 */
#include "orvia_one/app_state/overlay/new_storage_overlay_state.h"

#include "core/detach.h"
#include "core/event_controller.h"
#include "core/lenient_json.h"
#include "orvia_one/app_state/events/app_events.h"
#include "orvia_one/app_state/overlay/device_ui_noti_controller.h"
#include "orvia_one/app_state/overlay/hidden_while_suppressed.h"

#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;
using namespace std::chrono_literals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// The path the streamer reports a source by: its record's "info"."path" when there is one.
QString sourcePath(const MediaLibrarySource &source)
{
    const Json *info = member(source.raw, "info");
    if (info && info->is_object() && info->contains("path"))
        return lenientTextForm((*info)["path"]);
    return source.path;
}

Json candidateOf(const MediaLibrarySource &source)
{
    // The raw record is passed on whole when there is one. Otherwise a minimal one is built in the
    // shape displayedPath() reads: path "/a" and name "A" give {"info": {"path": "/a", "name":
    // "A"}}.
    if (source.raw.is_object() && !source.raw.empty())
        return source.raw;
    Json info = Json::object();
    info["path"] = source.path;
    info["name"] = source.name;
    Json candidate = Json::object();
    candidate["info"] = std::move(info);
    return candidate;
}

} // namespace ORVIA_UNIT
} // namespace

NewStorageOverlayState::NewStorageOverlayState(DeviceUiNotiController *controller,
    OverlaySuppressionRegistry *registry, NewStorageMediaLibrary &library, EventController *events,
    Clock &clock, QObject *parent)
    : QObject(parent)
    , m_controller(controller)
    , m_suppression(new HiddenWhileSuppressed(registry, this))
    , m_library(&library)
    , m_events(events)
    , m_clock(clock)
{
    connect(m_suppression, &HiddenWhileSuppressed::hiddenChanged, this,
        &NewStorageOverlayState::changed);
    if (m_controller) {
        connect(m_controller, &DeviceUiNotiController::changed, this, [this] {
            synchronise();
            Q_EMIT changed();
        });
    }
    // The notice may already be open at construction, and then no signal would announce it.
    synchronise();
}

NewStorageOverlayState::~NewStorageOverlayState() = default;

bool NewStorageOverlayState::isShown() const
{
    return m_controller && m_controller->isNewStorageOpen() && !m_suppression->isHidden();
}

QVariantList NewStorageOverlayState::rows() const
{
    QVariantList rows;
    rows.reserve(m_candidates.size());
    for (const Json &candidate : m_candidates) {
        const QString path = displayedPath(candidate);
        rows.append(QVariantMap{{u"path"_s, path}, {u"selected"_s, m_selection.contains(path)}});
    }
    return rows;
}

QString NewStorageOverlayState::displayedPath(const Json &candidate)
{
    const Json *info = member(candidate, "info");
    if (info && info->is_object())
        return memberText(*info, "path");
    return memberText(candidate, "path");
}

void NewStorageOverlayState::toggle(int row)
{
    if (m_finishing || row < 0 || row >= m_candidates.size())
        return;
    const QString path = displayedPath(m_candidates.at(row));
    // remove() returns false when the path was not ticked, and only then is it inserted. Ticks are
    // kept by path, not by row, so they survive a re-read that reorders the list.
    if (!m_selection.remove(path))
        m_selection.insert(path);
    Q_EMIT changed();
}

void NewStorageOverlayState::confirm()
{
    if (!m_finishing)
        detach(finish(true), u"newStorage.confirm"_s);
}

void NewStorageOverlayState::cancel()
{
    if (!m_finishing)
        detach(finish(false), u"newStorage.cancel"_s);
}

void NewStorageOverlayState::synchronise()
{
    if (m_controller && m_controller->isNewStorageOpen()) {
        // An empty list means nothing has been stored for this opening yet, so the read ticks what
        // it finds. Later signals, such as a change of the forced-update flag, re-read without
        // touching the user's ticks.
        detach(refreshCandidates(m_candidates.isEmpty()), u"newStorage.refresh"_s);
        // Further signals while the notice is open must not restart the period.
        if (!m_refreshTimer.isActive()) {
            m_refreshTimer = m_clock.periodic(
                5s, this, [this] { detach(refreshCandidates(false), u"newStorage.refresh"_s); });
        }
        return;
    }
    m_refreshTimer.cancel();
    // Reads still waiting hold the old number and are discarded when they resume, even if the
    // notice has been opened again by then. Clearing the list also makes the next opening tick its
    // candidates afresh.
    ++m_openEpoch;
    m_candidates.clear();
    m_selection.clear();
}

QCoro::Task<> NewStorageOverlayState::refreshCandidates(bool selectAll)
{
    if (!m_controller || !m_controller->isNewStorageOpen())
        co_return;
    QPointer self(this);
    const quint64 epoch = m_openEpoch;
    const quint64 refresh = ++m_refreshesStarted;
    QList<MediaLibrarySource> sources;
    try {
        QCoro::Task<QList<MediaLibrarySource>> listing = m_library->listSources();
        sources = co_await std::move(listing);
    } catch (...) {
        // A failed read keeps what is shown; the next tick tries again.
        co_return;
    }
    // The object is tested first because the other conditions read its members. With reads 1 and 2
    // in flight, if 2 returns first it stores 2, and read 1 is then dropped since 1 < 2.
    if (!self || epoch != m_openEpoch || refresh < m_refreshStored || !m_controller
        || !m_controller->isNewStorageOpen())
        co_return;
    m_refreshStored = refresh;

    // A storage's "name" is matched against a source's path: a report of {"name": "/a"} selects
    // the source whose path is "/a". Entries without a name are left out, so they cannot match a
    // source with an empty path.
    QSet<QString> reported;
    for (const Json &storage : m_controller->newStorage().storages) {
        if (!storage.is_object())
            continue;
        const QString name = memberText(storage, "name");
        if (!name.isEmpty())
            reported.insert(name);
    }
    QList<Json> candidates;
    for (const MediaLibrarySource &source : std::as_const(sources)) {
        if (reported.contains(ORVIA_UNIT::sourcePath(source)))
            candidates.append(ORVIA_UNIT::candidateOf(source));
    }
    m_candidates = std::move(candidates);
    if (selectAll) {
        m_selection.clear();
        for (const Json &candidate : std::as_const(m_candidates)) {
            const QString path = displayedPath(candidate);
            if (!path.isEmpty())
                m_selection.insert(path);
        }
    }
    Q_EMIT changed();
}

QCoro::Task<> NewStorageOverlayState::finish(bool adding)
{
    if (m_finishing)
        co_return;
    QPointer self(this);
    // Set before the first wait, so a second confirm or cancel, or a toggle, is turned away while
    // the requests run.
    m_finishing = true;
    Q_EMIT changed();

    // Copies: the list may be re-read while the additions run, and the notice is closed even
    // when this state goes meanwhile (the library outlives it).
    const QList<Json> candidates = m_candidates;
    const QSet<QString> selection = m_selection;
    NewStorageMediaLibrary *library = m_library;
    const QPointer<DeviceUiNotiController> controller = m_controller;
    const QPointer<EventController> events = m_events;
    try {
        if (adding) {
            // Walks the candidates rather than the ticks, so a ticked path that has since left the
            // list is not added. Additions run one at a time, in list order.
            for (const Json &candidate : candidates) {
                if (!selection.contains(displayedPath(candidate)))
                    continue;
                QCoro::Task<> added = library->addSourceRaw(candidate);
                co_await std::move(added);
            }
        }
        QCoro::Task<> finishing = library->storageCheckFinish();
        co_await std::move(finishing);
    } catch (...) {
        // The notice closes anyway: the user has answered, and the next notice asks again.
    }
    // This signals synchronously, so synchronise() has cleared the list and the ticks before
    // m_finishing drops and input is accepted again.
    if (controller)
        controller->closeNewStorage();
    if (events)
        events->publish(MediaTabRefreshRequestedEvent{.force = true});
    // Everything above uses local copies only; members may be touched only past this check.
    if (!self)
        co_return;
    m_finishing = false;
    Q_EMIT changed();
}

} // namespace orvia

#include "moc_new_storage_overlay_state.cpp"

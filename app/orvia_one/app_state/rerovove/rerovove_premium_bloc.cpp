/*
 * Turns streamer notifications into bloc events and folds these into one state. addNoti() picks
 * the event from the message type; the handlers set up in the constructor then emit a changed copy
 * of the state and never edit it in place. Reports for the web app wait in a bounded queue, from
 * which blocToShiftEvent() drops the oldest entry. The table of queued types decides both what may
 * enter that queue and under which name the web app gets it.
 */
#include "orvia_one/app_state/rerovove/rerovove_premium_bloc.h"

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace orvia {

namespace {
namespace ORVIA_UNIT {

// Streamer type first, web app type second. A new queued type needs only a row here, provided that
// addNoti() does not catch it in an earlier branch. The array size is part of the type and has to
// grow with the rows.
const std::array<std::pair<QString, QString>, 7> &queuedTypes()
{
    static const std::array<std::pair<QString, QString>, 7> types{{
        {u"dovarude_vozezav_storage_umount_event"_s, u"SetStorageUnmountEvent"_s},
        {u"dovarude_vozezav_path_change_event"_s, u"SetPathChangeEvent"_s},
        {u"dovarude_vozezav_download_event"_s, u"SetDownloadEvent"_s},
        {u"dovarude_vozezav_play_event"_s, u"SetPlayEvent"_s},
        {u"dovarude_vozezav_delete_event"_s, u"SetDeleteEvent"_s},
        {u"dovarude_vozezav_set_queue"_s, u"SetQueue"_s},
        {u"dovarude_vozezav_account_not_found"_s, u"SetAccountNotFound"_s},
    }};
    return types;
}

} // namespace ORVIA_UNIT
} // namespace

std::optional<QString> rerovoveWebAppMessageType(const QString &messageType)
{
    for (const auto &[type, webAppType] : ORVIA_UNIT::queuedTypes()) {
        if (type == messageType)
            return webAppType;
    }
    return std::nullopt;
}

Json RerovovePremiumState::initialDownloadProgress()
{
    Json progress = Json::object();
    progress["contentId"] = "";
    progress["percentage"] = 0;
    progress["success"] = false;
    return progress;
}

// A field left empty in the patch keeps its present value, so a handler names just what it
// changes. An empty queue is still a value: patching with one clears the queue, while leaving the
// field out keeps it.
RerovovePremiumState RerovovePremiumState::copyWith(const Patch &patch) const
{
    RerovovePremiumState next = *this;
    if (patch.downloadProgress)
        next.downloadProgress = *patch.downloadProgress;
    if (patch.eventQueue)
        next.eventQueue = *patch.eventQueue;
    if (patch.installRevision)
        next.installRevision = *patch.installRevision;
    if (patch.subtitleRevision)
        next.subtitleRevision = *patch.subtitleRevision;
    return next;
}

RerovovePremiumBloc::RerovovePremiumBloc(QObject *parent) : Bloc(RerovovePremiumState{}, parent)
{
    on<RerovovePremiumInstallRevisionBumpedEvent>(
        [this](RerovovePremiumInstallRevisionBumpedEvent, Emitter emitter) {
            // Counting up makes two reports in a row give two distinct states, such as 3 and then
            // 4, where a flag would look the same after the second.
            emitter(state().copyWith({.installRevision = state().installRevision + 1}));
        });
    on<RerovovePremiumSubtitleRevisionBumpedEvent>(
        [this](RerovovePremiumSubtitleRevisionBumpedEvent, Emitter emitter) {
            emitter(state().copyWith({.subtitleRevision = state().subtitleRevision + 1}));
        });
    on<RerovovePremiumDownloadProgressUpdatedEvent>(
        [this](RerovovePremiumDownloadProgressUpdatedEvent event, Emitter emitter) {
            Json progress = event.payload;
            // Readers can rely on an object with the usual fields. A payload of 42 becomes the
            // initial progress (percentage 0, success false) plus "raw": 42.
            if (!progress.is_object()) {
                progress = RerovovePremiumState::initialDownloadProgress();
                progress["raw"] = event.payload;
            }
            emitter(state().copyWith({.downloadProgress = std::move(progress)}));
        });
    on<RerovovePremiumEventEnqueuedEvent>(
        [this](RerovovePremiumEventEnqueuedEvent event, Emitter emitter) {
            // Checked here as well as in addNoti(), because the event can also be added to the
            // bloc directly.
            if (!rerovoveWebAppMessageType(event.messageType))
                return;
            QList<RerovovePremiumQueuedEvent> queue = state().eventQueue;
            queue.append({.messageType = event.messageType, .data = std::move(event.data)});
            // Drops from the front, so the newest reports survive: with 50 waiting, the append
            // makes 51 and one entry, the oldest, goes.
            if (queue.size() > RerovovePremiumState::MaxQueued)
                queue.remove(0, queue.size() - RerovovePremiumState::MaxQueued);
            emitter(state().copyWith({.eventQueue = std::move(queue)}));
        });
    on<RerovovePremiumEventShiftedEvent>([this](RerovovePremiumEventShiftedEvent, Emitter emitter) {
        // Shifting an empty queue emits nothing; removeFirst() also requires a non-empty list.
        if (state().eventQueue.isEmpty())
            return;
        QList<RerovovePremiumQueuedEvent> queue = state().eventQueue;
        queue.removeFirst();
        emitter(state().copyWith({.eventQueue = std::move(queue)}));
    });
}

RerovovePremiumBloc::~RerovovePremiumBloc() = default;

void RerovovePremiumBloc::addNoti(const QString &messageType, const Json &body)
{
    // Stays empty when the body has no "dataObj". A queued event keeps that absence, while a
    // progress event gets a default Json in its place.
    std::optional<Json> data;
    if (const Json *value = member(body, "dataObj"))
        data = *value;
    if (messageType == u"dovarude_vozezav_update_noti"_s)
        add(RerovovePremiumInstallRevisionBumpedEvent{});
    else if (messageType == u"dovarude_vozezav_download_progress"_s)
        add(RerovovePremiumDownloadProgressUpdatedEvent{.payload = data.value_or(Json())});
    else if (messageType == u"dovarude_vozezav_subtitle_change"_s)
        add(RerovovePremiumSubtitleRevisionBumpedEvent{});
    else if (rerovoveWebAppMessageType(messageType))
        add(RerovovePremiumEventEnqueuedEvent{.messageType = messageType, .data = std::move(data)});
}

void RerovovePremiumBloc::blocToShiftEvent()
{
    add(RerovovePremiumEventShiftedEvent{});
}

} // namespace orvia

#include "moc_rerovove_premium_bloc.cpp"

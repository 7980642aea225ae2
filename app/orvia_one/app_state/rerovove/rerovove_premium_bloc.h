#pragma once

#include "core/bloc.h"
#include "core/json.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <optional>

namespace orvia {

// One report of the streamer's classical-video app waiting to be handed to the embedded web
// app.
struct RerovovePremiumQueuedEvent
{
    QString messageType;
    // The report's "dataObj" as sent; absent when it had none.
    std::optional<Json> data = {};

    friend bool operator==(const RerovovePremiumQueuedEvent &, const RerovovePremiumQueuedEvent &)
        = default;
};

struct RerovovePremiumState
{
    // The last progress report as the streamer sent it.
    Json downloadProgress = initialDownloadProgress();
    // Oldest first, at most MaxQueued.
    QList<RerovovePremiumQueuedEvent> eventQueue;
    // Only grow: each step tells the screens to reload.
    int installRevision = 0;
    int subtitleRevision = 0;

    static constexpr int MaxQueued = 50;

    // {"contentId": "", "percentage": 0, "success": false}
    [[nodiscard]] static Json initialDownloadProgress();

    struct Patch
    {
        std::optional<Json> downloadProgress = {};
        std::optional<QList<RerovovePremiumQueuedEvent>> eventQueue = {};
        std::optional<int> installRevision = {};
        std::optional<int> subtitleRevision = {};
    };
    [[nodiscard]] RerovovePremiumState copyWith(const Patch &patch) const;

    friend bool operator==(const RerovovePremiumState &, const RerovovePremiumState &) = default;
};

struct RerovovePremiumInstallRevisionBumpedEvent
{
};

struct RerovovePremiumDownloadProgressUpdatedEvent
{
    // The report's "dataObj"; anything but an object is kept under "raw".
    Json payload;
};

struct RerovovePremiumEventEnqueuedEvent
{
    QString messageType;
    std::optional<Json> data = {};
};

struct RerovovePremiumEventShiftedEvent
{
};

struct RerovovePremiumSubtitleRevisionBumpedEvent
{
};

// The message type under which a queued report goes to the embedded web app
// ("dovarude_vozezav_play_event" → "SetPlayEvent"); nothing for a type that is not queued.
[[nodiscard]] std::optional<QString> rerovoveWebAppMessageType(const QString &messageType);

// What the streamer's classical-video app reported last, for its screens: the download
// progress, the reports still to hand to the web app, and the install and subtitle revisions.
// One per process, made by the composition root before the notification listener that feeds
// it. Every handler finishes at once, so events take effect in the order they were added.
class RerovovePremiumBloc : public ORVIA_BLOC(RerovovePremiumState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    Q_PROPERTY(int installRevision READ installRevision NOTIFY stateChanged)
    Q_PROPERTY(int subtitleRevision READ subtitleRevision NOTIFY stateChanged)
    Q_PROPERTY(int queuedCount READ queuedCount NOTIFY stateChanged)

public:
    explicit RerovovePremiumBloc(QObject *parent = nullptr);
    ~RerovovePremiumBloc() override;

    [[nodiscard]] int installRevision() const { return state().installRevision; }
    [[nodiscard]] int subtitleRevision() const { return state().subtitleRevision; }
    [[nodiscard]] int queuedCount() const { return int(state().eventQueue.size()); }

    // A streamer notification: the "dovarude_vozezav_…" types become the events above; any
    // other type is ignored. `body` is the whole message, whose "dataObj" is the report.
    void addNoti(const QString &messageType, const Json &body);

    void blocToShiftEvent();

private:
    Q_DISABLE_COPY_MOVE(RerovovePremiumBloc)
};

} // namespace orvia

#pragma once

#include "core/clock.h"
#include "core/json.h"
#include "models/media_library_source.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QString>
#include <QVariantList>

#include <functional>

namespace orvia {

class DeviceUiNotiController;
class EventController;
class HiddenWhileSuppressed;
class OverlaySuppressionRegistry;

// What the new-storage notice asks of the streamer's media library; each call fails by
// throwing.
class NewStorageMediaLibrary
{
public:
    virtual ~NewStorageMediaLibrary() = default;

    virtual QCoro::Task<QList<MediaLibrarySource>> listSources() = 0;
    // Adds a source from one candidate map (a source's raw record).
    virtual QCoro::Task<> addSourceRaw(Json entry) = 0;
    // Tells the streamer that the user has answered, so it leaves its storage-check state.
    virtual QCoro::Task<> storageCheckFinish() = 0;

protected:
    NewStorageMediaLibrary() = default;
};

// What NewStorageOverlay.qml draws: the streamer found new storage and asks which of its
// folders join the media library. While the pop-up of DeviceUiNotiController is open, the
// candidates are the media-library sources whose path the streamer reported, re-read every
// 5 s so that sources registered later appear (unticked); the first read ticks them all.
// Confirm adds the ticked ones, cancel adds none; both end the streamer's storage check,
// close the pop-up and ask every media tab to refresh. Hidden, keeping its state, while the
// device error page is up. The library must outlive it.
//
// Created by the composition root and handed to the overlay as its `overlayState`:
//
//     new NewStorageOverlayState(&locator().get<DeviceUiNotiController>(),
//                                &locator().get<OverlaySuppressionRegistry>(),
//                                library, &locator().get<EventController>(),
//                                clock, parent);
class NewStorageOverlayState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    Q_PROPERTY(bool finishing READ isFinishing NOTIFY changed)
    // One map per candidate: "path" (the displayed path) and "selected" (bool).
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    // More than three rows scroll inside a list of at most rowsMaxHeight logical pixels.
    Q_PROPERTY(bool rowsScroll READ rowsScroll NOTIFY changed)
    Q_PROPERTY(int rowsMaxHeight READ rowsMaxHeight CONSTANT)

public:
    NewStorageOverlayState(DeviceUiNotiController *controller, OverlaySuppressionRegistry *registry,
        NewStorageMediaLibrary &library, EventController *events, Clock &clock,
        QObject *parent = nullptr);
    ~NewStorageOverlayState() override;

    [[nodiscard]] bool isShown() const;
    [[nodiscard]] bool isFinishing() const { return m_finishing; }
    [[nodiscard]] QVariantList rows() const;
    [[nodiscard]] bool rowsScroll() const { return m_candidates.size() > 3; }
    [[nodiscard]] static int rowsMaxHeight() { return 150; }

    // The candidate maps, in the order the streamer lists its sources.
    [[nodiscard]] const QList<Json> &candidates() const { return m_candidates; }
    [[nodiscard]] const QSet<QString> &selection() const { return m_selection; }
    // A candidate's path as the row shows it: "info"."path" when "info" is a map, else its own
    // "path"; empty when absent.
    [[nodiscard]] static QString displayedPath(const Json &candidate);

    // Ticks or unticks the row's path. Ignored while finishing.
    Q_INVOKABLE void toggle(int row);
    // Confirm and cancel do nothing while one of them is finishing.
    Q_INVOKABLE void confirm();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(NewStorageOverlayState)

    void synchronise();
    QCoro::Task<> refreshCandidates(bool selectAll);
    QCoro::Task<> finish(bool adding);

    QPointer<DeviceUiNotiController> m_controller;
    HiddenWhileSuppressed *m_suppression;
    NewStorageMediaLibrary *m_library;
    QPointer<EventController> m_events;
    Clock &m_clock;
    TimerHandle m_refreshTimer;
    QList<Json> m_candidates;
    QSet<QString> m_selection;
    bool m_finishing = false;
    // Counts the closings of the pop-up, so a read started before one is not stored after it.
    quint64 m_openEpoch = 0;
    // Reads may overlap (a slow read and the next tick); only a newer read replaces the list.
    quint64 m_refreshesStarted = 0;
    quint64 m_refreshStored = 0;
};

} // namespace orvia

#pragma once

#include "core/clock.h"
#include "core/json.h"
#include "ui_kit/qml_call.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

class QobuzDownloadListModel;

// The streamer's Qobuz download calls, each taking the streamer's control API base (the
// Qobuz play service's).
struct QobuzDownloadPort
{
    std::function<QCoro::Task<Json>(QString base)> state;
    std::function<QCoro::Task<>(QString base)> clear;
    std::function<QCoro::Task<>(QString base)> retry;
};

// The Qobuz download screen (QML: QobuzDownloadScreen): the tracks the streamer downloads or
// has downloaded. Loads once when made (under the spinner); every later load (pull to
// refresh, polling, after retry and clear) is silent. While any entry is still going, the list
// is read again 2 s after each load; at most one such timer waits, and it goes with the
// screen. Without a connected streamer the list is empty and nothing is sent. A failed read
// keeps the list shown; a failed retry or clear changes nothing and reloads nothing.
class QobuzDownloadController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the service setting screens")

    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    // Some entry failed: the retry action shows.
    Q_PROPERTY(bool hasFailed READ hasFailed NOTIFY changed)
    Q_PROPERTY(orvia::QobuzDownloadListModel *model READ model CONSTANT)

public:
    static constexpr std::chrono::milliseconds PollInterval{2000};

    // `clock` must outlive the controller.
    QobuzDownloadController(QobuzDownloadPort port,
        std::function<std::optional<QString>()> controlApiBase, Clock &clock,
        QObject *parent = nullptr);
    ~QobuzDownloadController() override;

    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool hasFailed() const;
    [[nodiscard]] QobuzDownloadListModel *model() const { return m_model; }

    // Pull to refresh: a silent load; the task ends with it.
    Q_INVOKABLE orvia::QmlCall refresh();
    Q_INVOKABLE void retryFailed();
    Q_INVOKABLE void clearDownloads();

    QCoro::Task<> load(bool silent = false);
    QCoro::Task<> runRetry();
    QCoro::Task<> runClear();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(QobuzDownloadController)

    [[nodiscard]] std::optional<QString> base() const;
    void schedulePoll();
    void setLoading(bool loading);
    QCoro::Task<> afterAction(std::function<QCoro::Task<>(QString)> action);

    QobuzDownloadPort m_port;
    std::function<std::optional<QString>()> m_controlApiBase;
    Clock *m_clock;
    QobuzDownloadListModel *m_model;
    bool m_loading = true;
    quint64 m_loadGeneration = 0;
    TimerHandle m_poll;
};

} // namespace orvia

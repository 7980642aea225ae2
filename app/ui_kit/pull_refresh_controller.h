#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace orvia {

// The pull-to-refresh gesture of one list (QML: PullRefreshIndicator draws it). It watches the
// Flickable it is given. While the user drags the list down past its top, `progress` grows from
// 0 to 1 over `distance` logical pixels and `armed` turns true at 1. Letting go armed raises
// refreshRequested() once and holds `refreshing` until finish(); the owner runs the refresh
// and calls finish() when its answer is in, whatever it is.
//
// Only the user's own drag of this list counts: the bounce back after letting go, a scroll by
// program and the scrolling of a list inside it move nothing. While disabled or refreshing a
// pull shows nothing and starts nothing; disabling does not end a refresh already running.
class PullRefreshController : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The list (any Flickable); null detaches.
    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY inputsChanged)
    Q_PROPERTY(bool enabled READ isEnabled WRITE setEnabled NOTIFY inputsChanged)
    Q_PROPERTY(qreal distance READ distance CONSTANT)
    // 0 … 1: how far the list is pulled, of `distance`.
    Q_PROPERTY(qreal progress READ progress NOTIFY changed)
    Q_PROPERTY(bool armed READ isArmed NOTIFY changed)
    Q_PROPERTY(bool refreshing READ isRefreshing NOTIFY changed)
    // A pull is under way or a refresh runs: the indicator is on screen.
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)

public:
    static constexpr qreal Distance = 60;

    explicit PullRefreshController(QObject *parent = nullptr);
    ~PullRefreshController() override;

    [[nodiscard]] QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);
    [[nodiscard]] bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    [[nodiscard]] static qreal distance() { return Distance; }
    [[nodiscard]] qreal progress() const { return m_progress; }
    [[nodiscard]] bool isArmed() const { return m_progress >= 1; }
    [[nodiscard]] bool isRefreshing() const { return m_refreshing; }
    [[nodiscard]] bool isShown() const { return m_progress > 0 || m_refreshing; }

    // The refresh is over; the indicator goes. Nothing when none runs.
    Q_INVOKABLE void finish();

Q_SIGNALS:
    void inputsChanged();
    void changed();
    void refreshRequested();

private:
    Q_DISABLE_COPY_MOVE(PullRefreshController)

    Q_SLOT void follow();
    Q_SLOT void onDragEnded();
    // How far the list's top is pulled below the view's top; 0 when it is not.
    [[nodiscard]] qreal overshoot() const;
    void setProgress(qreal progress);

    QPointer<QQuickItem> m_flickable;
    bool m_enabled = true;
    qreal m_progress = 0;
    bool m_refreshing = false;
};

} // namespace orvia

#pragma once

#include "core/clock.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <chrono>
#include <functional>

namespace orvia {

// Remembers the scroll offset of one list per key (a search query, a filter) and brings it
// back when the list shows that key again (QML: ScrollPositionRestorer over a Flickable).
// A restore waits frame by frame while the list grows towards the saved offset, and settles
// for the end it reached after MaxAttempts frames; a newer restore replaces a running one. A
// key with nothing saved brings the list to its top.
class ScrollPositionRestorer : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    // The Flickable (its contentY, originY, contentHeight and height are read).
    Q_PROPERTY(QQuickItem *list READ list WRITE setList NOTIFY listChanged)

public:
    static constexpr std::chrono::milliseconds FrameInterval{16};
    static constexpr int MaxAttempts = 48;

    // For QML: the clock installed on the engine that makes it (AppClock).
    explicit ScrollPositionRestorer(QObject *parent = nullptr);
    explicit ScrollPositionRestorer(Clock &clock, QObject *parent = nullptr);
    ~ScrollPositionRestorer() override;

    QQuickItem *list() const { return m_list; }
    void setList(QQuickItem *list);

    Q_INVOKABLE void save(const QString &key);
    // `isReady` tells whether the list is still shown; from QML the list's visibility.
    void restore(const QString &key, std::function<bool()> isReady);
    void restore(const QString &key);

    [[nodiscard]] qreal savedOffset(const QString &key) const { return m_offsets.value(key); }
    [[nodiscard]] bool isRestoring() const { return m_restoring; }

Q_SIGNALS:
    void listChanged();

private:
    Q_DISABLE_COPY_MOVE(ScrollPositionRestorer)

    [[nodiscard]] bool attached() const;
    [[nodiscard]] qreal offset() const;
    [[nodiscard]] qreal maxExtent() const;
    void jumpTo(qreal offset);
    void tryRestore(
        QString key, qreal target, int generation, int attempts, std::function<bool()> isReady);
    void nextFrame(
        QString key, qreal target, int generation, int attempts, std::function<bool()> isReady);

    // The clock it was made with, else its QML engine's (see clock()).
    [[nodiscard]] Clock &clock();

    Clock *m_clock = nullptr;
    QPointer<QQuickItem> m_list;
    QHash<QString, qreal> m_offsets;
    bool m_restoring = false;
    int m_generation = 0;
    TimerHandle m_frame;
};

// How far the on-screen keyboard covers a view, less `subtract` and (only then) the bottom
// safe area; never negative.
[[nodiscard]] qreal keyboardBottomInset(qreal keyboardHeight, qreal subtract, qreal safeAreaBottom);

} // namespace orvia

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {

// What a folder browser's history scroll moves: the browser's list, measured from its origin.
class FolderScrollPosition
{
public:
    virtual ~FolderScrollPosition();

    // Whether the list is laid out in a window (offsets mean something).
    [[nodiscard]] virtual bool attached() const = 0;
    [[nodiscard]] virtual double offset() const = 0;
    // The largest offset the content allows now (0 when it fits the view).
    [[nodiscard]] virtual double maxExtent() const = 0;
    // Moves the list at once, without animation.
    virtual void jumpTo(double offset) = 0;
    // Runs `tick` once in the list's next frame.
    virtual void onNextFrame(std::function<void()> tick) = 0;
};

// The per-level scroll offsets of a folder browser (USB, SMB, DLNA): the offset of a level is
// remembered when a sub-folder opens and given back when the user returns to the level. A jump
// is tried frame by frame, at most MaxAttempts times, because a folder's rows may be laid out
// a few frames after its state arrives; only the newest jump acts.
//
// The depth is the number of folders opened below the browser's root. The position must
// outlive the history scroll.
class FolderHistoryScroll
{
public:
    static constexpr int MaxAttempts = 24;

    explicit FolderHistoryScroll(FolderScrollPosition &position);
    ~FolderHistoryScroll();
    Q_DISABLE_COPY_MOVE(FolderHistoryScroll)

    // Pushes the current offset (0 while the list is not attached).
    void remember();
    // The offset kept for `depth`, dropped with every deeper one; none when the stack does
    // not reach that deep (and the stack stays as it was).
    [[nodiscard]] std::optional<double> takeBack(int depth);
    // Scrolls to `offset` as soon as the list can reach it; returns at once. `mounted` tells
    // whether the browser's view is still shown; a later jump ends this one.
    void jump(std::function<bool()> mounted, double offset);

    [[nodiscard]] const QList<double> &offsets() const { return m_offsets; }

private:
    void tick(int generation, int attempts, double offset, const std::function<bool()> &mounted);

    FolderScrollPosition &m_position;
    QList<double> m_offsets;
    int m_generation = 0;
    std::shared_ptr<const char> m_alive = std::make_shared<const char>('\0');
};

// A QML Flickable (a ListView, a GridView) as the position of a history scroll: its frames are
// those of its window; a tick asked for before it is in a window waits for the window's first.
class FlickableScrollPosition : public QObject, public FolderScrollPosition
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by a folder browser's view")

    Q_PROPERTY(QQuickItem *flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)

public:
    explicit FlickableScrollPosition(QObject *parent = nullptr);
    ~FlickableScrollPosition() override;

    [[nodiscard]] QQuickItem *flickable() const { return m_flickable; }
    void setFlickable(QQuickItem *flickable);

    [[nodiscard]] bool attached() const override;
    [[nodiscard]] double offset() const override;
    [[nodiscard]] double maxExtent() const override;
    void jumpTo(double offset) override;
    void onNextFrame(std::function<void()> tick) override;

Q_SIGNALS:
    void flickableChanged();

private:
    Q_DISABLE_COPY_MOVE(FlickableScrollPosition)

    void onWindowChanged();
    [[nodiscard]] double originY() const;

    QPointer<QQuickItem> m_flickable;
    std::vector<std::function<void()>> m_parked;
};

} // namespace orvia

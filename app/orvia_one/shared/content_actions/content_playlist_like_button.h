#pragma once

#include "core/event_controller.h"
#include "models/content_item.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace orvia {

class PlaylistAddUseCases;
struct PlaylistLikeChangedEvent;

// Whether `item` is a cloud playlist another member published (a public playlist, a user
// pick), which shows the like button instead of the favourite heart. `memberId`: the signed-in
// member's id, empty while nobody is signed in. A mix never is one.
[[nodiscard]] bool isOrviaPlaylistLikeTarget(const ContentItem &item, const QString &memberId);

// The like button of such a playlist: whether the member likes it (unknown until it has loaded:
// the button then takes no room and ignores taps) and its like count as this button knows it,
// which it does not show but hands on in the announcement.
//
// A tap flips the like and moves the count by one (never below 0) at once, then writes it;
// when the write stands, every copy of the playlist hears PlaylistLikeChangedEvent. When it
// fails (not signed in, no playlist id, the cloud refusing), the old like and count come back
// without a word and nothing is announced. Taps are not debounced. A load or a failed write
// that ends after the button went, or after it was given another playlist, changes nothing.
class ContentPlaylistLikeButton : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that shows the button")

    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool liked READ isLiked NOTIFY changed)
    Q_PROPERTY(int likeCount READ likeCount NOTIFY changed)
    // "home_like_ico_on.png" when liked, else "home_like_ico.png".
    Q_PROPERTY(QString icon READ icon NOTIFY changed)

public:
    // Each must outlive the button.
    struct Services
    {
        PlaylistAddUseCases &playlists;
        EventController &events;
    };

    // Loads the like at once.
    ContentPlaylistLikeButton(Services services, ContentItem item, QObject *parent = nullptr);
    ~ContentPlaylistLikeButton() override;

    [[nodiscard]] bool isLoaded() const { return m_liked.has_value(); }
    [[nodiscard]] bool isLiked() const { return m_liked.value_or(false); }
    [[nodiscard]] int likeCount() const { return m_likeCount; }
    [[nodiscard]] QString icon() const;
    [[nodiscard]] const ContentItem &item() const { return m_item; }

    // The screen shows it for `item` now. The same playlist id keeps the like and takes the
    // item's like count when it has one; another one loads again.
    void configure(ContentItem item);

    Q_INVOKABLE void tap();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(ContentPlaylistLikeButton)

    struct Like;
    void load();
    void show(std::optional<bool> liked, int count);
    void onLikeChanged(const PlaylistLikeChangedEvent &event);
    static QCoro::Task<> finishLoad(
        QPointer<ContentPlaylistLikeButton> button, quint64 generation, QCoro::Task<bool> loading);
    static QCoro::Task<> finishTap(
        QPointer<ContentPlaylistLikeButton> button, Like like, QCoro::Task<bool> writing);

    Services m_services;
    ContentItem m_item;
    std::optional<bool> m_liked;
    int m_likeCount = 0;
    // Moves on with each change of playlist: a load or a revert for an earlier one is dropped.
    quint64 m_generation = 0;
    EventSubscription m_likeChanges;
};

} // namespace orvia

#pragma once

#include "core/event_controller.h"
#include "models/content_item.h"
#include "models/playback_state.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <optional>

namespace orvia {

class Clock;
class ContentRepository;
class FavoriteRatings;
class ToastBloc;
struct ContentFavoriteChangedEvent;

// The favourite heart of one item: the star it shows (none until it has loaded: the heart then
// takes no room and ignores taps), a tap that moves the star at once and writes it, and the
// star announced by every other heart of the same item. The write runs on when the heart goes
// meanwhile: the star cache and the announcements still follow it, the screen does not.
//
// A tap shows the next star and caches it before writing. When the write stands, it announces
// the new star (and the video service's favourite change) and shows "success_add_to_favorite"
// or "success_remove_favorite" for 3 s; when the source's own favourite could not follow, the
// star is announced as not synced and the toast says so ("favorite_added_not_synced",
// "favorite_removed_not_synced"). When the write fails, or the streamer refuses it, the old
// star comes back in the cache, on screen and in an announcement, with no toast; a failure is
// logged under the heart's tag.
//
// QML draws `icon` while `loaded` and calls tap(); the two kinds below decide where the star
// comes from and where it is written.
class FavoriteHeartControl : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that shows the heart")

    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(int star READ star NOTIFY changed)
    // The heart icon of the star.
    Q_PROPERTY(QString icon READ icon NOTIFY changed)

public:
    // Each must outlive the heart; the toasts may be null (no toast).
    struct Services
    {
        FavoriteRatings &ratings;
        EventController &events;
        ToastBloc *toasts = nullptr;
    };

    ~FavoriteHeartControl() override;

    [[nodiscard]] bool isLoaded() const { return m_star.has_value(); }
    // 0 while not loaded.
    [[nodiscard]] int star() const { return m_star.value_or(0); }
    [[nodiscard]] std::optional<int> shownStar() const { return m_star; }
    [[nodiscard]] QString icon() const;
    [[nodiscard]] const ContentItem &item() const { return m_item; }
    [[nodiscard]] const QString &mediaType() const { return m_mediaType; }

    Q_INVOKABLE void tap();

Q_SIGNALS:
    void changed();

protected:
    FavoriteHeartControl(Services services, ContentItem item, QString mediaType,
        ContentRepository *interceptor, QObject *parent);

    // Takes a new configuration. Another item id or media type makes the star unknown again
    // (answers true: the caller loads it); otherwise the star stays.
    bool reconfigure(ContentItem item, QString mediaType, ContentRepository *interceptor);
    void show(std::optional<int> star);
    // The star from the cache or the cloud, shown when it arrives for the same item.
    void loadFromCloud();

    // Whether a tap on a loaded heart counts.
    virtual bool acceptTap();
    // The star a tap moves `shown` to.
    [[nodiscard]] virtual int starAfterTap(int shown) const;
    // The write of a tap, started already: answers whether the source's own favourite
    // followed, or nothing when the write was refused (the star goes back without a word).
    // The task must not touch the heart: it may outlive it.
    [[nodiscard]] virtual QCoro::Task<std::optional<bool>> startWrite(int star, int previous);
    // The tag a failed write is logged under.
    [[nodiscard]] virtual QString failureTag() const = 0;

    Services m_services;

private:
    Q_DISABLE_COPY_MOVE(FavoriteHeartControl)

    struct Toggle;
    static QCoro::Task<> finishToggle(QPointer<FavoriteHeartControl> heart, Toggle toggle,
        QCoro::Task<std::optional<bool>> write);
    static QCoro::Task<> finishLoad(
        QPointer<FavoriteHeartControl> heart, quint64 generation, QCoro::Task<int> loading);
    void onFavoriteChanged(const ContentFavoriteChangedEvent &event);

    ContentItem m_item;
    QString m_mediaType;
    ContentRepository *m_interceptor = nullptr;
    std::optional<int> m_star;
    // Moves on with each change of item: a load or a revert for an earlier item is not shown.
    quint64 m_generation = 0;
    EventSubscription m_favoriteChanges;
};

// The heart beside an item in lists, cards, the item action sheet and detail headers: its
// star is the member's rating from the cache or the cloud, and a tap writes the rating (and the
// source's own favourite when the star crosses 0). Failures are logged as "heart.toggle(cloud)".
// Taps are not debounced: each starts its own write from the star shown then.
class ContentFavoriteHeart final : public FavoriteHeartControl
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that shows the heart")

public:
    // Loads its star at once. `interceptor`: the item's source, or null.
    ContentFavoriteHeart(Services services, ContentItem item, QString mediaType,
        ContentRepository *interceptor, QObject *parent = nullptr);

    // The screen shows it for `item` now.
    void configure(ContentItem item, QString mediaType, ContentRepository *interceptor);

protected:
    [[nodiscard]] QString failureTag() const override;
};

// The heart of the track that plays. With a play state its star is the one the streamer
// reports for the track, and a tap goes to the streamer's favourite toggle; without one it
// behaves as the list heart. It takes at most one tap per 500 ms and, for 500 ms after a tap,
// keeps its own star over the play state's. A playing local video ("VIDEO") toggles between 0
// and 1 only. It loads again when the app is resumed. Failures are logged as
// "playerHeart.toggle".
class ContentFavoritePlayerHeart final : public FavoriteHeartControl
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the now-playing tab")

public:
    // The streamer's favourite toggle of the current track: true when it took it.
    using StreamerToggle = std::function<QCoro::Task<bool>()>;

    // `clock` must outlive the heart. Subscribes to the app's resumes on `services.events`.
    ContentFavoritePlayerHeart(Services services, Clock &clock, StreamerToggle toggle,
        ContentItem item, QString mediaType, ContentRepository *interceptor,
        std::optional<PlaybackState> playback, QObject *parent = nullptr);

    // The tab's configuration after each play state.
    void configure(ContentItem item, QString mediaType, ContentRepository *interceptor,
        std::optional<PlaybackState> playback);

protected:
    bool acceptTap() override;
    [[nodiscard]] int starAfterTap(int shown) const override;
    [[nodiscard]] QCoro::Task<std::optional<bool>> startWrite(int star, int previous) override;
    [[nodiscard]] QString failureTag() const override;

private:
    void load();
    [[nodiscard]] bool withinTapGate() const;

    Clock &m_clock;
    StreamerToggle m_toggle;
    std::optional<PlaybackState> m_playback;
    std::optional<std::chrono::milliseconds> m_lastToggleAt;
    EventSubscription m_resumes;
};

// Which heart a screen shows for an item. Without the ratings there is none. The player's
// heart is shown for any item; a list heart only for a rated kind (album, artist, playlist,
// mix, track, video) while a member is signed in. Callers show no heart for an item whose
// rating media type is empty.
enum class FavoriteHeartChoice { None, List, Player };
[[nodiscard]] FavoriteHeartChoice contentFavoriteHeartFor(
    const FavoriteRatings *ratings, const ContentItem &item, bool isPlayer = false);

} // namespace orvia

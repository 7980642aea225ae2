#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "models/content_module.h"
#include "models/content_module_slots.h"
#include "models/playback_state.h"
#include "orvia_one/features/now_playing/related/playing_related_sources.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvia {

class Clock;
class ContentArtistImageFill;
class ContentRepository;

// The related sections shown for the playing track: the key of the track they belong to ("":
// none applies), the sections in display order, and whether more may still arrive.
struct PlayingRelatedState
{
    QString loadKey = {};
    QList<ContentModule> modules = {};
    bool loading = false;

    friend bool operator==(const PlayingRelatedState &, const PlayingRelatedState &) = default;
};

// Asks that the related sections of this playback be loaded and shown.
struct PlayingRelatedEnsureLoadedEvent
{
    PlaybackState playback;
};

// Whether the play type has related content (and so a load key).
[[nodiscard]] bool playingSupportsRelated(const QString &playType);

// Loads the related sections of the playing track, once per track: a small cache answers a
// track played lately, a load already running for the track is joined, and a new load starts
// only after a short pause so quick skipping does not load every skipped track. Sections show
// as they arrive; an answer for a track no longer asked about never reaches the state.
class PlayingRelatedBloc : public ORVIA_BLOC(PlayingRelatedState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

public:
    // One load of the sections of `playback` (of the upper-cased play type `type`); it tells
    // `listener` each growing list and ends when no more will come.
    using Load = std::function<QCoro::Task<>(
        QString type, PlaybackState playback, ContentModulesListener listener)>;

    struct Inputs
    {
        PlayingRelatedSources sources = {};
        // Fills in missing artist pictures once a load is over; null: none are filled.
        const ContentArtistImageFill *imageFill = nullptr;
        Clock *clock = nullptr;
        // Replaces the per-source loaders; unset: the loaders of `sources`.
        Load load = {};
        // Replaces where the missing artist pictures of a play type's sections are looked up
        // (by the upper-cased play type); unset: that play type's source in `sources`.
        std::function<ContentRepository *(const QString &type)> imageSource = {};
    };

    static constexpr int CacheSize = 20;
    static constexpr int StartDelayMs = 350;
    static constexpr int SilenceLimitMs = 15000;

    explicit PlayingRelatedBloc(Inputs inputs, QObject *parent = nullptr);
    ~PlayingRelatedBloc() override;

    void blocToEnsureLoaded(const PlaybackState &playback);

    // The load key of a playback; none for a play type without related content.
    [[nodiscard]] static std::optional<QString> keyFor(const PlaybackState &playback);
    [[nodiscard]] static QList<ContentModule> seedModules(const PlaybackState &playback);

private:
    struct RelatedLoad;

    QCoro::Task<> onEnsureLoaded(PlayingRelatedEnsureLoadedEvent event, Emitter emitter);
    [[nodiscard]] std::optional<QList<ContentModule>> readCache(const QString &key);
    void writeCache(const QString &key, const QList<ContentModule> &modules);
    [[nodiscard]] std::shared_ptr<RelatedLoad> sharedLoad(
        const QString &key, const QString &type, const PlaybackState &playback);
    [[nodiscard]] QCoro::Task<> runLoad(
        QString key, QString type, PlaybackState playback, std::shared_ptr<RelatedLoad> load);
    [[nodiscard]] QCoro::Task<> dispatch(const QString &type, const PlaybackState &playback,
        const ContentModulesListener &listener) const;
    [[nodiscard]] ContentRepository *imageSource(const QString &type) const;
    // True when the load told news, false after the silence limit without any.
    [[nodiscard]] QCoro::Task<bool> waitForNews(std::shared_ptr<RelatedLoad> load);

    Inputs m_inputs;
    // Most recently used last.
    QList<std::pair<QString, QList<ContentModule>>> m_cache;
    QHash<QString, std::shared_ptr<RelatedLoad>> m_inFlight;
    std::vector<Completer<bool>> m_waits;
};

} // namespace orvia

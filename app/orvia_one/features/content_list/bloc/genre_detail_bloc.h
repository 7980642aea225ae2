#pragma once

#include "core/bloc.h"
#include "core/completer.h"
#include "core/result_value.h"
#include "models/content_module.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <functional>
#include <optional>

namespace orvia {

enum class GenreDetailStatus { loading, loaded, error };

// The sections of one Tidal genre's page.
struct GenreDetailState
{
    GenreDetailStatus status = GenreDetailStatus::loading;
    QList<ContentModule> modules = {};

    friend bool operator==(const GenreDetailState &, const GenreDetailState &) = default;
};

struct GenreDetailLoadingEvent
{
};

// Answered with true once the load ended, whether it found sections or failed.
struct GenreDetailFetchEvent
{
    std::optional<Completer<ResultValue<bool>>> completer = {};
};

// The state holder of one genre page: the sections of the genre `basePath` ("genres/…"), loaded
// in one go. A failure of any kind (the Tidal sign-in missing included) shows as the error
// state with no sections; the failure itself is not kept. Every fetch starts from loading.
class GenreDetailBloc : public ORVIA_BLOC(GenreDetailState)
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made for a genre page from its route")

    Q_PROPERTY(bool loading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool failed READ isFailed NOTIFY stateChanged)
    // Loaded without a section.
    Q_PROPERTY(bool empty READ isEmpty NOTIFY stateChanged)

public:
    // The genre's sections (the Tidal source's genreModules); throws when they cannot
    // be had.
    using Loader = std::function<QCoro::Task<QList<ContentModule>>(QString basePath)>;

    GenreDetailBloc(Loader load, QString basePath, QObject *parent = nullptr);
    ~GenreDetailBloc() override;

    [[nodiscard]] const QString &basePath() const { return m_basePath; }
    [[nodiscard]] bool isLoading() const { return state().status == GenreDetailStatus::loading; }
    [[nodiscard]] bool isFailed() const { return state().status == GenreDetailStatus::error; }
    [[nodiscard]] bool isEmpty() const
    {
        return state().status == GenreDetailStatus::loaded && state().modules.isEmpty();
    }

    // Back to loading, then the load; answers true once it ended.
    [[nodiscard]] QCoro::Task<ResultValue<bool>> fetch();
    Q_INVOKABLE QCoro::QmlTask blocToFetch();

private:
    Q_DISABLE_COPY_MOVE(GenreDetailBloc)

    void onLoading(GenreDetailLoadingEvent event, Emitter emitter);
    QCoro::Task<> onFetch(GenreDetailFetchEvent event, Emitter emitter);

    Loader m_load;
    QString m_basePath;
};

} // namespace orvia

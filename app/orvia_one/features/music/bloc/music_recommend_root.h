#pragma once

#include "orvia_one/features/music/bloc/music_albums_root.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <memory>

namespace orvia {

class ContentAllBloc;
class MusicFilterBloc;

// The recommend tab: a random selection of the library's albums under the album filter's
// quality filters. A change of those filters (the recommendation path) throws the list away for
// a new one; a change of sort or order alone keeps it. Every load from the start draws a new
// selection.
//
// The tab screen hands its media-tab refreshes to onMediaTabRefresh().
class MusicRecommendRoot : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the tab screen that hosts the library lists")

    Q_PROPERTY(orvia::ContentAllBloc *bloc READ bloc NOTIFY listChanged)
    Q_PROPERTY(orvia::MusicFilterBloc *filterBloc READ filterBloc CONSTANT)
    // What the album cards show while the pointer is over them; null: no overlay.
    Q_PROPERTY(orvia::CardHoverActions *cardHoverActions READ cardHoverActions NOTIFY
            cardHoverActionsChanged)

public:
    MusicRecommendRoot(
        MusicFilterBloc &filter, MusicAlbumsInputs inputs, QObject *parent = nullptr);
    ~MusicRecommendRoot() override;

    [[nodiscard]] ContentAllBloc *bloc() const { return m_bloc.get(); }
    [[nodiscard]] MusicFilterBloc *filterBloc() const;
    [[nodiscard]] QString path() const { return m_path; }
    [[nodiscard]] CardHoverActions *cardHoverActions() const;

    // The count bar's text: the loaded albums, " " and `label` (the translated
    // "apple_music_sec_albums").
    Q_INVOKABLE static QString countLabel(int count, const QString &label);
    // A new selection, shown from its loading skeleton, as a busy operation; ignored while
    // any busy operation runs.
    Q_INVOKABLE QCoro::QmlTask blocToReshuffle();
    [[nodiscard]] QCoro::Task<> reshuffle();
    // `row`: a row of the list's model; its detail page. Nothing for a placeholder row.
    Q_INVOKABLE void openItem(int row);

    // Reloads in place when `force` is set or the list holds nothing loaded.
    void onMediaTabRefresh(bool force);

Q_SIGNALS:
    void listChanged();
    void cardHoverActionsChanged();

private:
    Q_DISABLE_COPY_MOVE(MusicRecommendRoot)

    void filterChanged();

    QPointer<MusicFilterBloc> m_filter;
    MusicAlbumsInputs m_inputs;
    QString m_path;
    std::unique_ptr<ContentAllBloc> m_bloc;
};

} // namespace orvia

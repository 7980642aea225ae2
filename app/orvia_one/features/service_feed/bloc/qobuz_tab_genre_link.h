#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

namespace orvia {

class GenreFilterBloc;
class QobuzFeedGenreFilter;

// One Qobuz feed tab's hold on the Qobuz screen's genre filter: the filter the tab shows (the
// one of the signed-in pages; none once they went, until the next sign-in), and when the
// filter's state asks the tab to load again: a new choice, or a saved one restored as the
// choices arrive. `genres` must outlive the link.
class QobuzTabGenreLink : public QObject
{
    Q_OBJECT

public:
    explicit QobuzTabGenreLink(QobuzFeedGenreFilter &genres, QObject *parent = nullptr);
    ~QobuzTabGenreLink() override;

    // Null until the filter is taken, and once the signed-in pages went.
    [[nodiscard]] GenreFilterBloc *filter() const;
    // Follows the filter's closing, and takes the filter now.
    void follow();
    // Takes the filter of the signed-in pages, unless one is taken.
    void bind();

Q_SIGNALS:
    void filterChanged();
    // The tab loads for these genre ids (joined with ",").
    void chosen(const QString &genreIds);

private:
    Q_DISABLE_COPY_MOVE(QobuzTabGenreLink)

    void filterStateChanged();

    QobuzFeedGenreFilter &m_genres;
    QPointer<GenreFilterBloc> m_filter;
    QMetaObject::Connection m_filterConnection;
    // The filter's state the last time its listener looked.
    QList<QString> m_idsSeen;
    bool m_genresSeen = false;
};

} // namespace orvia

#pragma once

#include "orvia_one/features/library/bloc/library_folder_content_add_bloc.h"
#include "orvia_one/features/library/bloc/library_item_list_model.h"
#include "orvia_one/shared/genre_filter/genre_filter_bloc.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>

class QQuickItem;

namespace orvia {

class ToastBloc;

// The desktop content-add page of one library folder: its LibraryFolderContentAddBloc and its
// genre filter over the home app types (key "orviaHome"), both made with it and closed with it,
// the rows of the visible items, the query, the playlist segment and the add button. The list
// loads at once with the filter's media types, and again whenever the filter's selection
// changes; it asks for more once the list is within 400 pixels of its end. An add that the
// cloud agreed tells every folder list (LibraryFoldersChangedEvent), says
// "folder_content_add_success" and closes the page with true; a refused one keeps the page and
// its selection and says "folder_content_add_failed". A press with nothing ticked does nothing.
class LibraryFolderContentAddViewController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by LibraryScreens for the content-add page")

    Q_PROPERTY(orvia::GenreFilterBloc *genreFilter READ genreFilter CONSTANT)
    Q_PROPERTY(orvia::LibraryItemListModel *items READ items CONSTANT)
    // The kind's translation key for the title ("track", "music_album", …).
    Q_PROPERTY(QString kindKey READ kindKey CONSTANT)
    Q_PROPERTY(bool isPlaylist READ isPlaylist CONSTANT)
    Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY changed)
    Q_PROPERTY(bool loaded READ isLoaded NOTIFY changed)
    Q_PROPERTY(bool adding READ isAdding NOTIFY changed)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    // "<ticked> / <loaded>": every loaded item counts, the hidden ones too.
    Q_PROPERTY(QString summary READ summary NOTIFY changed)

public:
    // How close to its end (in pixels) a scroll of the list asks for the next page.
    static constexpr qreal LoadMoreDistance = 400;

    struct Inputs
    {
        LibraryFolderContentAddBloc::Inputs bloc;
        // The genre filter's choices (the home app types), its saved selection, the other
        // filters of its key and the last choices of every key; the loader must be given.
        GenreFilterBloc::Loader homeAppTypes = {};
        OrviaPreferences *preferences = nullptr;
        EventController *events = nullptr;
        GenreFilterCache *genreFilters = nullptr;
        ToastBloc *toasts = nullptr;
        // Closes the page with its result; may be called once it is gone.
        std::function<void(bool)> close = {};
    };

    explicit LibraryFolderContentAddViewController(Inputs inputs, QObject *parent = nullptr);
    ~LibraryFolderContentAddViewController() override;

    [[nodiscard]] LibraryFolderContentAddBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] GenreFilterBloc *genreFilter() const { return m_genres.get(); }
    [[nodiscard]] LibraryItemListModel *items() { return &m_rows; }
    [[nodiscard]] QString kindKey() const;
    [[nodiscard]] bool isPlaylist() const { return m_bloc->isPlaylist(); }
    [[nodiscard]] bool isFavorite() const { return m_bloc->state().isFavorite; }
    [[nodiscard]] bool isLoaded() const;
    [[nodiscard]] bool isAdding() const { return m_bloc->state().isAdding; }
    [[nodiscard]] bool isEmpty() const { return m_rows.count() == 0; }
    [[nodiscard]] QString summary() const;
    // The selected home app types, joined with commas.
    [[nodiscard]] QString mediaTypes() const;

    // Each change of the search text, and its clear button (with "").
    Q_INVOKABLE void query(const QString &text);
    // A tap on visible row `row`.
    Q_INVOKABLE void toggle(int row);
    // The playlist segment.
    Q_INVOKABLE void changeFavorite(bool isFavorite);
    // Each scroll of the list, from `list` (a Flickable).
    Q_INVOKABLE void scrolled(QQuickItem *list);
    void scrolled(qreal offset, qreal maximumOffset);
    // The add button.
    Q_INVOKABLE void submit();

    QCoro::Task<> submitAndClose();

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(LibraryFolderContentAddViewController)

    void updateRows();
    void genreFilterChanged();

    Inputs m_in;
    std::unique_ptr<LibraryFolderContentAddBloc> m_bloc;
    std::unique_ptr<GenreFilterBloc> m_genres;
    LibraryItemListModel m_rows;
    QList<ContentItem> m_visible;
    QStringList m_genreSelection;
};

} // namespace orvia

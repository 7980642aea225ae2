#pragma once

#include "models/content_item.h"
#include "orvia_one/features/media_library/bloc/music_meta_info_bloc.h"

#include <QCoroQmlTask>
#include <QCoroTask>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

namespace orvia {

class BusyController;
class DialogService;
class SearchedArtworkDownload;
class ToastBloc;

// The tag editor's page over one album, track or video of the streamer's library: the five
// fields (filled once from the item), which of them can change, the genre list and where it
// opens, the artwork (an album's, while editing: from a file or a web image search), and the
// save, which hands the edited values back to the opener and writes nothing itself.
class MusicMetaInfoView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by MediaLibraryScreens")

    Q_PROPERTY(bool editing READ isEditing NOTIFY stateChanged)
    Q_PROPERTY(bool album READ isAlbum CONSTANT)
    Q_PROPERTY(bool video READ isVideo CONSTANT)
    Q_PROPERTY(bool artworkEditable READ isArtworkEditable NOTIFY stateChanged)
    Q_PROPERTY(QString imageUrl READ imageUrl CONSTANT)
    // The picked picture as a data address; empty when none was picked.
    Q_PROPERTY(QString pickedImageUrl READ pickedImageUrl NOTIFY stateChanged)
    Q_PROPERTY(QString albumText READ albumText NOTIFY fieldsChanged)
    Q_PROPERTY(QString titleText READ titleText NOTIFY fieldsChanged)
    Q_PROPERTY(QString artistText READ artistText NOTIFY fieldsChanged)
    Q_PROPERTY(QString genreText READ genreText NOTIFY fieldsChanged)
    Q_PROPERTY(QString composerText READ composerText NOTIFY fieldsChanged)
    Q_PROPERTY(bool albumEditable READ albumEditable NOTIFY stateChanged)
    Q_PROPERTY(bool titleEditable READ titleEditable NOTIFY stateChanged)
    Q_PROPERTY(bool artistEditable READ artistEditable NOTIFY stateChanged)
    Q_PROPERTY(bool genreEditable READ genreEditable NOTIFY stateChanged)
    Q_PROPERTY(bool composerEditable READ composerEditable NOTIFY stateChanged)
    Q_PROPERTY(QStringList genres READ genres CONSTANT)
    Q_PROPERTY(bool genreListOpen READ isGenreListOpen NOTIFY genreListChanged)
    Q_PROPERTY(bool genreListUpwards READ isGenreListUpwards NOTIFY genreListChanged)
    Q_PROPERTY(qreal genreListHeight READ genreListHeight NOTIFY genreListChanged)
    // The list's top edge on the page: under the genre box, or ending above it.
    Q_PROPERTY(qreal genreListY READ genreListY NOTIFY genreListChanged)

public:
    using Field = music_meta_rules::MetaField;

    struct Inputs
    {
        // All may be missing: without dialogs no picture source is offered, without a file
        // chooser or an image search that source gives nothing.
        DialogService *dialogs = nullptr;
        ToastBloc *toasts = nullptr;
        BusyController *busy = nullptr;
        SearchedArtworkDownload *download = nullptr;
        // A picture file's path, chosen by the user; nothing when cancelled.
        std::function<QCoro::Task<std::optional<QString>>()> pickFile = {};
        // The web image search page: the addresses of the pictures chosen (at most `max`),
        // starting from `query`; nothing when cancelled.
        std::function<QCoro::Task<QStringList>(QString query, int max)> searchImages = {};
        // Closes the page with its result: a save request, or nothing on back.
        std::function<void(std::optional<MusicMetaInfoSaveRequest>)> close = {};
    };

    MusicMetaInfoView(ContentItem item, Inputs inputs, QObject *parent = nullptr);
    ~MusicMetaInfoView() override;

    [[nodiscard]] MusicMetaInfoBloc *bloc() const { return m_bloc; }
    [[nodiscard]] bool isEditing() const;
    [[nodiscard]] bool isAlbum() const;
    [[nodiscard]] bool isVideo() const;
    [[nodiscard]] bool isArtworkEditable() const;
    [[nodiscard]] QString imageUrl() const { return m_item.imageUrl.value_or(QString()); }
    [[nodiscard]] QString pickedImageUrl() const;
    [[nodiscard]] QString albumText() const { return m_texts.value(int(Field::album)); }
    [[nodiscard]] QString titleText() const { return m_texts.value(int(Field::title)); }
    [[nodiscard]] QString artistText() const { return m_texts.value(int(Field::artist)); }
    [[nodiscard]] QString genreText() const { return m_texts.value(int(Field::genre)); }
    [[nodiscard]] QString composerText() const { return m_texts.value(int(Field::composer)); }
    [[nodiscard]] bool albumEditable() const { return editable(Field::album); }
    [[nodiscard]] bool titleEditable() const { return editable(Field::title); }
    [[nodiscard]] bool artistEditable() const { return editable(Field::artist); }
    [[nodiscard]] bool genreEditable() const { return editable(Field::genre); }
    [[nodiscard]] bool composerEditable() const { return editable(Field::composer); }
    [[nodiscard]] QStringList genres() const { return music_meta_rules::genres(); }
    [[nodiscard]] bool isGenreListOpen() const { return m_genreList.has_value(); }
    [[nodiscard]] bool isGenreListUpwards() const { return m_genreList && m_genreList->upwards; }
    [[nodiscard]] qreal genreListHeight() const { return m_genreList ? m_genreList->height : 0; }
    [[nodiscard]] qreal genreListY() const { return m_genreListY; }

    // The request a save hands back now.
    [[nodiscard]] MusicMetaInfoSaveRequest saveRequest() const;

    // Field edits from the text boxes (0 album, 1 title, 2 artist, 3 genre, 4 composer);
    // ignored for a field that cannot change now.
    Q_INVOKABLE void setFieldText(int field, const QString &text);
    // "modify" starts editing; "save" closes the page with the save request.
    Q_INVOKABLE void toggleEditOrSave();
    // Leaves the page without a result.
    Q_INVOKABLE void back();
    // Opens or closes the genre list of a row `rowHeight` high whose top is `rowTop` below
    // the top of a page `pageHeight` high.
    Q_INVOKABLE void toggleGenreList(qreal rowTop, qreal rowHeight, qreal pageHeight);
    Q_INVOKABLE void selectGenre(const QString &genre);
    Q_INVOKABLE void closeGenreList();
    Q_INVOKABLE QCoro::QmlTask showHelp();
    // Tapping the artwork: a new picture, while an album is edited.
    Q_INVOKABLE QCoro::QmlTask changeImage();

    QCoro::Task<> runChangeImage();
    // The picture file the user chooses; a cancel or an unreadable file changes nothing.
    QCoro::Task<> pickImageFile();
    // The searched picture: the first address of `urls`, fetched safely.
    QCoro::Task<> takeSearchedImage(QStringList urls);

Q_SIGNALS:
    void stateChanged();
    void fieldsChanged();
    void genreListChanged();

private:
    Q_DISABLE_COPY_MOVE(MusicMetaInfoView)

    [[nodiscard]] bool editable(Field field) const;
    QCoro::Task<> runShowHelp();
    QCoro::Task<> pickSearchImage();
    QCoro::Task<QString> answered(QCoro::Task<> task);

    ContentItem m_item;
    Inputs m_in;
    MusicMetaInfoBloc *m_bloc = nullptr;
    QStringList m_texts;
    std::optional<music_meta_rules::GenreListPlacement> m_genreList;
    qreal m_genreListY = 0;
};

} // namespace orvia

#pragma once

#include "orvia_one/features/home/bloc/feed_compose_bloc.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class BusyController;
class DialogService;
class EventController;
class ToastBloc;

// The compose page's pictures as its picker shows them, in the holder's order. Rows are
// inserted and removed where the list changed.
class FeedComposeImageModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Fed by PcFeedComposeView")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    // `source`: the address of a web picture, the file's bytes as a data address for a gallery
    // one.
    enum Role { SourceRole = Qt::UserRole + 1, IsGalleryRole };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(m_images.size()); }

    void setImages(const QList<ComposeImageEntry> &images);

Q_SIGNALS:
    void countChanged();

private:
    QList<ComposeImageEntry> m_images;
};

// What every compose page is given by the composition root. Null members leave out what needs
// them: no toasts, no busy indicator, no announcement, no dialogs (the not-allowed notice and
// the image source question are skipped), no gallery, no web pictures.
struct FeedComposeServices
{
    ToastBloc *toasts = nullptr;
    BusyController *busy = nullptr;
    EventController *events = nullptr;
    DialogService *dialogs = nullptr;
    FeedComposeBloc::GalleryPicker pickGallery = {};
    // Asks where a new picture comes from: "gallery", "url" or nothing.
    std::function<QCoro::Task<std::optional<QString>>()> askImageSource = {};
    // The picture search of the page `pageKey`, at most `max` pictures, for `query` (empty:
    // the user types one); the chosen addresses, or nothing when left by back.
    std::function<QCoro::Task<std::optional<QStringList>>(int pageKey, int max, QString query)>
        searchImages = {};
};

// The compose page for a new post of a shared item or the edit of an own post: its three text
// fields, its picture row, tags and share scope, and the save.
//
// A new post opens with the item's title as title and as text (with an empty line and the
// subtitle after it when there is one); an edit with the post's title, text and tags. "done"
// is enabled while the trimmed title is not blank, there is a picture and no save runs. The
// save rewrites the tags in their canonical form, refuses a new post of an item without tracks
// ("feed_track_count_error"), then submits under the busy indicator: a success says so, tells
// the app (FeedPostChangedEvent) and closes the page with true; a refusal by the cloud shows
// the "notice" dialog; any other failure a toast; both keep the page with what was typed.
// After each wait nothing more happens once the page has gone.
//
// The picture row: the add tile offers the gallery or the picture search while fewer than 10
// pictures are shown (else the toast "profile_edit_photo_title"), the search with the slots
// left and the page's fixed query; a gallery file that cannot be read toasts "load_failed".
// The only picture cannot be removed ("feed_image_required").
class PcFeedComposeView : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by FeedComposeScreens for its page")

    Q_PROPERTY(QString title READ title NOTIFY fieldsChanged)
    Q_PROPERTY(QString contents READ contents NOTIFY fieldsChanged)
    Q_PROPERTY(QString tags READ tags NOTIFY fieldsChanged)
    Q_PROPERTY(bool doneEnabled READ doneEnabled NOTIFY doneEnabledChanged)
    Q_PROPERTY(bool isEdit READ isEdit CONSTANT)
    // The form redraws only when the share scope or the pictures change.
    Q_PROPERTY(QString share READ share NOTIFY shareChanged)
    Q_PROPERTY(QString shareNoticeKey READ shareNoticeKey NOTIFY shareChanged)
    Q_PROPERTY(orvia::FeedComposeImageModel *images READ images CONSTANT)
    Q_PROPERTY(QStringList tagSuggestions READ tagSuggestions CONSTANT)
    Q_PROPERTY(int titleMaxLength READ titleMaxLength CONSTANT)
    Q_PROPERTY(int contentsMaxLength READ contentsMaxLength CONSTANT)

public:
    static constexpr int MaxImages = 10;
    static constexpr int TitleMaxLength = 200;
    static constexpr int ContentsMaxLength = 500;

    // `services` must outlive the view; `close(saved)` closes the page and may be called once
    // the page is gone.
    PcFeedComposeView(FeedComposeBloc::Inputs inputs, const FeedComposeServices &services,
        int pageKey, std::function<void(bool)> close, QObject *parent = nullptr);
    ~PcFeedComposeView() override;

    [[nodiscard]] FeedComposeBloc &bloc() const { return *m_bloc; }
    [[nodiscard]] QString title() const { return m_title; }
    [[nodiscard]] QString contents() const { return m_contents; }
    [[nodiscard]] QString tags() const { return m_tags; }
    [[nodiscard]] bool doneEnabled() const;
    [[nodiscard]] bool isEdit() const { return m_bloc->isEdit(); }
    [[nodiscard]] QString share() const { return m_bloc->state().share; }
    [[nodiscard]] QString shareNoticeKey() const;
    [[nodiscard]] FeedComposeImageModel *images() const { return m_images; }
    [[nodiscard]] static QStringList tagSuggestions();
    [[nodiscard]] static int titleMaxLength() { return TitleMaxLength; }
    [[nodiscard]] static int contentsMaxLength() { return ContentsMaxLength; }
    // How many pictures may still be added.
    [[nodiscard]] int remaining() const;
    // The fixed query of the picture search: a new post's subtitle, else its title; an edit's
    // title.
    [[nodiscard]] QString searchQuery() const;

    Q_INVOKABLE void editTitle(const QString &text);
    Q_INVOKABLE void editContents(const QString &text);
    Q_INVOKABLE void editTags(const QString &text);
    // The tag field was submitted: its canonical form.
    Q_INVOKABLE void submitTags();
    // A genre chip: the genre appended, or "playlist_tag_already_added" when the field has it.
    Q_INVOKABLE void tapTag(const QString &genre);
    Q_INVOKABLE void setShare(const QString &share);
    Q_INVOKABLE void removeImage(int index);
    // The add tile.
    Q_INVOKABLE void addImage();
    // "done".
    Q_INVOKABLE void submit();

    // The flows behind addImage() and submit(); each completes when it has ended.
    QCoro::Task<> runAddImage();
    QCoro::Task<> runSubmit();

Q_SIGNALS:
    void fieldsChanged();
    void doneEnabledChanged();
    void shareChanged();

private:
    Q_DISABLE_COPY_MOVE(PcFeedComposeView)

    void onBlocChanged();
    void updateDone();
    void toastKey(const char *key) const;
    QCoro::Task<> pickGallery(int remaining);
    QCoro::Task<> searchImages(int remaining);

    const FeedComposeServices &m_services;
    std::unique_ptr<FeedComposeBloc> m_bloc;
    int m_pageKey = 0;
    std::function<void(bool)> m_close;
    FeedComposeImageModel *m_images = nullptr;
    QString m_title;
    QString m_contents;
    QString m_tags;
    QString m_share;
    bool m_doneEnabled = false;
};

} // namespace orvia

#pragma once

#include "orvia_one/shared/folder/favorite_folder_bar.h"

#include <QPointer>
#include <QQmlEngine>

namespace orvia {

class MusicAlbumsRoot;

// The favourite pages that the music tabs give their folder tab: the album grid of the
// favourite's folder under the tabs' album filter, with the filter chips and the sort bar of
// the albums tab. The pages are the albums tab's own (one per folder and fingerprint), so the
// folder tab and the albums tab show one list for one folder; a change of sort, order or filter
// makes every page anew.
class MusicFavoriteFolderPages : public FavoriteFolderPages
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the music tabs")

public:
    static constexpr auto PageFile = "qrc:/Orvia/Features/Music/MusicFavoriteFolderPage.qml";

    // `gridColumns`: the app's grid column rule the album grid is laid out by.
    MusicFavoriteFolderPages(
        MusicAlbumsRoot &albums, QObject *gridColumns, QObject *parent = nullptr);
    ~MusicFavoriteFolderPages() override;

    [[nodiscard]] QUrl pageFile() const override;
    [[nodiscard]] QVariantMap pageProperties(const QString &path) override;
    [[nodiscard]] QString fingerprint() const override;

private:
    Q_DISABLE_COPY_MOVE(MusicFavoriteFolderPages)

    QPointer<MusicAlbumsRoot> m_albums;
    QPointer<QObject> m_gridColumns;
};

} // namespace orvia

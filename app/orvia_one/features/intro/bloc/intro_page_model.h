#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace orvia {

// One page of the intro: its texts as translation keys and its picture as an asset path.
struct IntroPage
{
    QString titleKey;
    QString subtitleKey;
    QString picture;
    friend bool operator==(const IntroPage &, const IntroPage &) = default;
};

// The intro's pages, in the order the user goes through them. Fixed for the app's run.
class IntroPageModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by IntroScreenController")

    Q_PROPERTY(int count READ count CONSTANT)

public:
    enum Role { TitleKeyRole = Qt::UserRole + 1, SubtitleKeyRole, PictureRole };
    Q_ENUM(Role)

    explicit IntroPageModel(QObject *parent = nullptr);
    ~IntroPageModel() override;

    [[nodiscard]] static const QList<IntroPage> &introPages();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return int(introPages().size()); }

private:
    Q_DISABLE_COPY_MOVE(IntroPageModel)
};

} // namespace orvia

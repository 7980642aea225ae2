#pragma once

#include "orvia_one/features/orvia_tube/bloc/ziruz_iruz_genre_bloc.h"

#include <QAbstractListModel>
#include <QCoroQmlTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <functional>
#include <memory>

namespace orvia {

class ToastBloc;

// The genre buttons of a genre screen: label and whether it is picked.
class ZiruzIruzGenreGridModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by a genre screen")

public:
    enum Role { GenreIdRole = Qt::UserRole + 1, LabelRole, PickedRole };

    explicit ZiruzIruzGenreGridModel(QObject *parent = nullptr);
    ~ZiruzIruzGenreGridModel() override;

    [[nodiscard]] int rowCount(const QModelIndex &parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex &index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    // The genres shown; a list with the same ids keeps its rows.
    void setGenres(const QList<Json> &genres);
    // The picked marks.
    void setPicks(const QList<qint64> &picks);
    [[nodiscard]] qint64 idAt(int row) const;

private:
    QList<qint64> m_ids;
    QStringList m_labels;
    QList<qint64> m_picks;
};

// One of the two genre screens over the screen's genre holder (QML: ZiruzIruzGenreOnboarding
// and ZiruzIruzGenreSelectScreen, both as `choice`).
//
// The onboarding starts without picks; "done" saves them in the order picked without waiting.
// The selection screen starts from the saved preference (fetching when nothing is loaded),
// keeps at least one pick, reloads silently and takes the saved picks again each time it
// becomes active, and on "apply" waits for the save: a save that went through shows
// "apply_toast" and calls `onApplied`; one the cloud refused shows "error_try_again".
class ZiruzIruzGenreChoice : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by OrviaTubeScreens")

    Q_PROPERTY(orvia::ZiruzIruzGenreGridModel *genres READ genres CONSTANT)
    // 6 on a tablet-class display, else 3.
    Q_PROPERTY(int columns READ columns CONSTANT)
    // The spinner instead of the grid (the selection screen, before anything is loaded).
    Q_PROPERTY(bool loading READ isLoading NOTIFY changed)
    Q_PROPERTY(int pickCount READ pickCount NOTIFY changed)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)

public:
    using Mode = ZiruzIruzGenrePicks::Mode;

    struct Inputs
    {
        // The screen's holder; must outlive the choice.
        ZiruzIruzGenreBloc &bloc;
        Mode mode = Mode::onboarding;
        bool tablet = false;
        ToastBloc *toasts = nullptr;
        // The selection screen's applied save: the refresh of the video tabs.
        std::function<void()> onApplied = {};
    };

    explicit ZiruzIruzGenreChoice(Inputs inputs, QObject *parent = nullptr);
    ~ZiruzIruzGenreChoice() override;

    [[nodiscard]] ZiruzIruzGenreGridModel *genres() const { return m_model.get(); }
    [[nodiscard]] int columns() const { return m_in.tablet ? 6 : 3; }
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] int pickCount() const { return int(m_picks.ids().size()); }
    [[nodiscard]] const QList<qint64> &picks() const { return m_picks.ids(); }
    [[nodiscard]] bool isActive() const { return m_active; }
    void setActive(bool active);

    // A tap on the genre button of `row`.
    Q_INVOKABLE void blocToTap(int row);
    // The onboarding's "done": saves the picks (nothing without one).
    Q_INVOKABLE void blocToDone();
    // The selection screen's "apply".
    Q_INVOKABLE QCoro::QmlTask blocToApply();
    QCoro::Task<bool> apply();
    QCoro::Task<> becameActive();

Q_SIGNALS:
    void changed();
    void activeChanged();

private:
    Q_DISABLE_COPY_MOVE(ZiruzIruzGenreChoice)

    void stateChanged();
    void toast(const QString &key) const;

    Inputs m_in;
    ZiruzIruzGenrePicks m_picks;
    std::unique_ptr<ZiruzIruzGenreGridModel> m_model;
    bool m_active = false;
};

} // namespace orvia

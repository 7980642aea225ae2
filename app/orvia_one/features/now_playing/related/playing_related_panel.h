#pragma once

#include "orvia_one/features/now_playing/related/playing_related_rules.h"
#include "orvia_one/shared/content/content_provider.h"
#include "orvia_one/shared/content/sections/content_section_services.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace orvia {

class ContentModuleListModel;
class ContentNavigator;
class ContentRepository;
class PlayerAwareGoRouter;
class PlayingRelatedBloc;
class PlayCommands;

// What every related panel of the player shares, made once by the composition root: the
// related-content state holder, the content sources, the play and navigation paths, and the
// section drawing services.
class PlayingRelatedPanels : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the composition root")

    Q_PROPERTY(orvia::ContentSectionServices *sectionServices READ sectionServices CONSTANT)

public:
    struct Inputs
    {
        // Required; each must outlive the panels.
        PlayingRelatedBloc *related = nullptr;
        const PlayCommands *actions = nullptr;
        const ContentNavigator *navigator = nullptr;
        ContentSectionServices *sectionServices = nullptr;
        ContentSources sources = {};
        // The library (its StreamerLibraryReads), for a genre's full track list; null: a
        // library section lists its items.
        ContentRepository *music = nullptr;
        QPointer<PlayerAwareGoRouter> router = {};
        // Whether the streamer offers the video service; unset: it does.
        std::function<bool()> ziruzIruzInstalled = {};
        // Whether a channel can be shown (it tells the user itself when not); unset: it can.
        std::function<QCoro::Task<bool>(QString channelId)> channelAvailable = {};
    };

    explicit PlayingRelatedPanels(Inputs inputs, QObject *parent = nullptr);
    ~PlayingRelatedPanels() override;

    [[nodiscard]] const Inputs &inputs() const { return m_inputs; }
    [[nodiscard]] ContentSectionServices *sectionServices() const
    {
        return m_inputs.sectionServices;
    }

private:
    Inputs m_inputs;
};

// One related panel (QML: PlayingRelatedPanelView): for the play type it is given, the view
// that fits — a service's sections, the now-playing card, the premium picture or nothing —
// and, for a service, its sections as the related-content state holder has them, with the
// taps and full lists of that service.
class PlayingRelatedPanel : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(orvia::PlayingRelatedPanels *panels READ panels WRITE setPanels NOTIFY changed)
    Q_PROPERTY(QString playType READ playType WRITE setPlayType NOTIFY changed)
    // "sections", "card" (the now-playing card), "premium" or "empty".
    Q_PROPERTY(QString view READ view NOTIFY changed)
    Q_PROPERTY(QString sectionSource READ sectionSource NOTIFY changed)
    Q_PROPERTY(orvia::ContentModuleListModel *sections READ sections CONSTANT)
    // For the sections view: nothing to show yet and a load running; nothing to show, so the
    // now-playing card stands in (still, while a load runs: the panel draws no spinner, so the
    // player screen is quiet as soon as it opens).
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY changed)
    Q_PROPERTY(bool showsCard READ showsCard NOTIFY changed)

public:
    explicit PlayingRelatedPanel(QObject *parent = nullptr);
    ~PlayingRelatedPanel() override;

    [[nodiscard]] PlayingRelatedPanels *panels() const { return m_panels; }
    void setPanels(PlayingRelatedPanels *panels);
    [[nodiscard]] const QString &playType() const { return m_playType; }
    void setPlayType(const QString &playType);

    [[nodiscard]] PlayingRelatedPanelKind kind() const { return m_kind; }
    [[nodiscard]] QString view() const;
    [[nodiscard]] QString sectionSource() const;
    [[nodiscard]] ContentModuleListModel *sections() const { return m_sections.get(); }
    [[nodiscard]] bool showsProgress() const;
    [[nodiscard]] bool showsCard() const;
    [[nodiscard]] const QList<ContentModule> &shownModules() const { return m_shown; }

    Q_INVOKABLE [[nodiscard]] bool hasViewAll(int position) const;
    // The side of the premium picture's square: 0.9 of the shorter side given, 200 when that
    // is not a finite size.
    Q_INVOKABLE [[nodiscard]] static qreal premiumSide(qreal width, qreal height);
    // The section at `position` and one of its items (a ContentItem).
    Q_INVOKABLE void blocToTapItem(int position, const QVariant &item);
    Q_INVOKABLE void blocToViewAll(int position);

    // The same as the invokables, awaitable.
    [[nodiscard]] QCoro::Task<> tapItem(ContentModule module, ContentItem item);
    [[nodiscard]] QCoro::Task<> viewAll(ContentModule module);

Q_SIGNALS:
    void changed();

private:
    void rebuild();
    void refresh();
    [[nodiscard]] std::optional<ContentProvider> providerFor(const QString &source) const;
    [[nodiscard]] QCoro::Task<> tapForeign(QString source, ContentItem item);
    [[nodiscard]] QCoro::Task<> openList(ContentModule module, RelatedViewAll target);

    QPointer<PlayingRelatedPanels> m_panels;
    QString m_playType;
    PlayingRelatedPanelKind m_kind = PlayingRelatedPanelKind::nowItem;
    std::optional<ContentProvider> m_provider;
    std::unique_ptr<ContentModuleListModel> m_sections;
    QList<ContentModule> m_shown;
    bool m_loading = false;
    QMetaObject::Connection m_stateConnection;
};

} // namespace orvia

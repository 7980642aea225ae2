#pragma once

#include "models/content_module.h"
#include "orvia_one/shared/content/cards/content_item_face.h"
#include "orvia_one/shared/content/cards/content_item_list_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QStringList>
#include <QVariant>

Q_MOC_INCLUDE("orvia_one/shared/content/sections/content_section_services.h")

namespace orvia {

class ContentSectionServices;

// The recent toggle section (QML: RecentToggleSectionState inside RecentToggleSection): the
// pills of a module's toggles and the items of the chosen one. The choice starts at the first
// pill, is restored once from the label remembered for the module's title (when both a module
// with toggles and the services are given), and is remembered again whenever the user picks another
// pill. A later module keeps the index (shown within its toggles) and reads nothing again.
//
// Inputs: `module` (a ContentModule with toggles), `services`, `gutter`, `textScale`,
// `hasViewAll` (the owner handles the view-all action) and `viewAllWithoutLink`.
class RecentToggleSectionState : public QObject
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QVariant module READ moduleValue WRITE setModule NOTIFY changed)
    Q_PROPERTY(
        orvia::ContentSectionServices *services READ services WRITE setServices NOTIFY changed)
    Q_PROPERTY(qreal gutter READ gutter WRITE setGutter NOTIFY changed)
    // The text scale of the styles (TextStyles.textScale); the row's texts grow with it.
    Q_PROPERTY(qreal textScale READ textScale WRITE setTextScale NOTIFY changed)
    Q_PROPERTY(bool hasViewAll READ hasViewAll WRITE setHasViewAll NOTIFY changed)
    Q_PROPERTY(
        bool viewAllWithoutLink READ viewAllWithoutLink WRITE setViewAllWithoutLink NOTIFY changed)

    // Nothing at all is drawn without toggles.
    Q_PROPERTY(bool shown READ isShown NOTIFY changed)
    Q_PROPERTY(QString titleKey READ titleKey NOTIFY changed)
    // The toggles' labels (translation keys), in order.
    Q_PROPERTY(QStringList labels READ labels NOTIFY changed)
    Q_PROPERTY(int shownIndex READ shownIndex NOTIFY changed)
    Q_PROPERTY(orvia::ContentItemListModel *items READ items CONSTANT)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY changed)
    Q_PROPERTY(bool viewAllOffered READ viewAllOffered NOTIFY changed)
    Q_PROPERTY(qreal rowHeight READ rowHeight NOTIFY changed)
    Q_PROPERTY(qreal headerLeft READ headerLeft NOTIFY changed)
    Q_PROPERTY(qreal headerTop READ headerTop NOTIFY changed)
    Q_PROPERTY(qreal headerRight READ headerRight NOTIFY changed)
    Q_PROPERTY(qreal headerBottom READ headerBottom NOTIFY changed)

public:
    explicit RecentToggleSectionState(QObject *parent = nullptr);
    ~RecentToggleSectionState() override;

    [[nodiscard]] QVariant moduleValue() const { return QVariant::fromValue(m_module); }
    // Anything but a ContentModule is ignored.
    void setModule(const QVariant &module);
    void setModule(const ContentModule &module);
    [[nodiscard]] ContentSectionServices *services() const { return m_services; }
    void setServices(ContentSectionServices *services);
    [[nodiscard]] qreal gutter() const { return m_gutter; }
    void setGutter(qreal gutter);
    [[nodiscard]] qreal textScale() const { return m_textScale; }
    void setTextScale(qreal scale);
    [[nodiscard]] bool hasViewAll() const { return m_hasViewAll; }
    void setHasViewAll(bool has);
    [[nodiscard]] bool viewAllWithoutLink() const { return m_viewAllWithoutLink; }
    void setViewAllWithoutLink(bool without);

    [[nodiscard]] bool isShown() const;
    [[nodiscard]] QString titleKey() const { return m_module.title; }
    [[nodiscard]] QStringList labels() const;
    [[nodiscard]] int selectedIndex() const { return m_selected; }
    [[nodiscard]] int shownIndex() const;
    [[nodiscard]] ContentItemListModel *items() { return &m_items; }
    [[nodiscard]] bool isEmpty() const { return m_items.count() == 0; }
    [[nodiscard]] bool viewAllOffered() const;
    [[nodiscard]] qreal rowHeight() const;
    [[nodiscard]] qreal headerLeft() const;
    [[nodiscard]] qreal headerTop() const;
    [[nodiscard]] qreal headerRight() const;
    [[nodiscard]] qreal headerBottom() const;

    // A tap on pill `index`: the same pill does nothing; another is shown and remembered.
    Q_INVOKABLE void select(int index);
    // The module the view-all action hands on (recentToggleViewAllModule).
    Q_INVOKABLE QVariant viewAllModule() const;
    Q_INVOKABLE QVariant itemOf(const orvia::ContentItemFace &face) const;

Q_SIGNALS:
    void changed();

private:
    Q_DISABLE_COPY_MOVE(RecentToggleSectionState)

    void restoreOnce();
    void update();

    ContentModule m_module;
    bool m_hasModule = false;
    QPointer<ContentSectionServices> m_services;
    qreal m_gutter = 0;
    qreal m_textScale = 1.0;
    bool m_hasViewAll = false;
    bool m_viewAllWithoutLink = false;
    int m_selected = 0;
    bool m_restored = false;
    ContentItemListModel m_items;
};

} // namespace orvia

#pragma once

#include "row_marks_rig.h"
#include "temp_preferences.h"

#include "core/cover_grid_store.h"
#include "models/list_view_store.h"
#include "orvia_one/shared/content/sections/content_section_services.h"
#include "ui_kit/grid_columns.h"

#include <QVariantMap>

namespace orvia::test::feed_support {

// What a drawn feed tab's rows need of the app: their marks, grid columns and more buttons,
// which record the sheets they ask for.
struct SectionServicesRig
{
    SectionServicesRig()
        : columns(CoverGridStore(*prefs))
        , sectionServices({.rowMarks = &marks.marks,
              .gridColumns = &columns,
              .toggles = ListViewStore(*prefs),
              .openExternally = {},
              .showMore =
                  [this](ContentItem item, std::optional<int> index,
                      std::optional<QList<ContentItem>> siblings, QPointF) {
                      opened.append({std::move(item), index, std::move(siblings)});
                  },
              .tablet = false})
    { }

    // The feed tab's properties for `feed`.
    QVariantMap tabProperties(QObject *feed) const
    {
        return {{QStringLiteral("feed"), QVariant::fromValue(feed)},
            {QStringLiteral("services"),
                QVariant::fromValue<QObject *>(
                    const_cast<ContentSectionServices *>(&sectionServices))},
            {QStringLiteral("gutter"), 0}};
    }

    // The action sheets the rows' more buttons asked for.
    struct Opened
    {
        ContentItem item;
        std::optional<int> index;
        std::optional<QList<ContentItem>> siblings;
    };
    QList<Opened> opened;
    RowMarksRig marks;
    TempPreferences prefs;
    GridColumns columns;
    ContentSectionServices sectionServices;
};

} // namespace orvia::test::feed_support

#pragma once

// Kugou's page-click reports in the tests: noted instead of sent.

#include "orvia_one/shared/auth/kugou_page_reports.h"

#include <QStringList>

namespace orvia::test {

// Every page click noted in `pages`, in order.
class NotedPageReports final : public KugouPageReports
{
public:
    void reportPageClick(QString pageName) override { pages.append(pageName); }

    QStringList pages;
};

} // namespace orvia::test

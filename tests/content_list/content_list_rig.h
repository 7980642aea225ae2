/*
 * Gives the content list tests a way to await a coroutine from plain test code and a short builder
 * for view-all sources.
 */
#pragma once

#include "cloud/cloud_home_rig.h"
#include "cloud/cloud_test_support.h"
#include "content_list_items.h"
#include "orvia_one/shared/content_list/content_all_bloc.h"

#include <functional>
#include <memory>

namespace orvia::test::content_list_rig {

using namespace Qt::Literals::StringLiterals;

// The answer of `task`, awaited with events running; none when it threw.
template<class T>
std::optional<T> answerOf(QCoro::Task<T> task)
{
    // A QCoro task can be moved but not copied, so it is handed on with `std::move`.
    return cloud_test_support::run(std::move(task));
}

inline ContentAllSource viewAllSource(const QString &path, const QString &type = {})
{
    return ContentAllSource{ContentAllViewAll{.viewAll = {.path = path, .type = type}}};
}

using content_list_items::idsOf;

using cloud_home_rig::CloudHomeRig;

} // namespace orvia::test::content_list_rig

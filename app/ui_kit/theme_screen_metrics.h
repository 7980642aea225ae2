#pragma once

// The screens' metrics that Theme exposes, one header per area.
#include "theme_metrics_cd.h"
#include "theme_metrics_device_search.h"
#include "theme_metrics_genre_filter.h"
#include "theme_metrics_intro.h"
#include "theme_metrics_player.h"
#include "theme_metrics_queue.h"
#include "theme_metrics_screens.h"
#include "theme_metrics_shell.h"

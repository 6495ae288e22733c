#pragma once
// The card statistics on one printed page: what they are of (the kinds and search of the list,
// the period), the readings of each kind, how often each card came up as a bar chart, and the
// ten most frequent cards with their labels and hints.

#include <QString>

#include "core/journal/cardstats.h"

class QPainter;

// scope: which lines the figures are of, in words (as ListScope gives it).
void PaintStatsPage(QPainter& painter, const CardStats& stats, const QString& scope);

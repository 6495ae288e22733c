#pragma once
// The card statistics on one printed page: what they are of (the kinds and search of the list,
// the period), the readings of each kind, how often each card came up as a bar chart, and the
// ten most frequent cards with their labels and hints.

#include <QString>
#include <QStringList>

#include "core/journal/cardstats.h"

class QPainter;

// heading: the lines the statistics window shows above its chart (what it counts, the kinds,
// the period), printed as they are.
void paintStatsPage(QPainter& painter, const CardStats& stats, const QStringList& heading);

#pragma once
// The card statistics on printed pages: what they count and over which span, the figures as
// the window and the copied text give them (readings, chance, the cards that come back and
// those that did not come), how often each card came up as a bar chart (★ over the cards that
// come back), the most frequent cards with their counts, chance and hints, and the chosen
// card's story. A long story goes on over further pages.

#include <QString>
#include <QStringList>

#include "core/journal/cardstats.h"
#include "core/journal/cardstory.h"

class QPainter;
class QPagedPaintDevice;

struct StatsPrint {
    CardStats stats;       // the counts of the chart and the table
    SpanFigures figures;   // chance and the cards that come back
    QStringList heading;   // the figures in words, as copied ("Kopieer"), without the title
    QStringList story;     // the chosen card's story as copied; empty when no card is chosen
};

// Splits the copied text of the statistics (lines ending in CR LF) into the heading and the
// story, leaving out the title and the per-card list the chart shows.
StatsPrint statsPrintOf(const CardStats& stats, const SpanFigures& figures, const QString& copied);

void paintStatsPage(QPainter& painter, QPagedPaintDevice& device, const StatsPrint& print);

#pragma once
// The day spread: three chosen cards grow into ten counted-out cards and a hidden Magic Card.

#include <QString>

#include <array>

#include "deck/deck.h"

struct DaySpread {
    std::array<CardNo, 11> DayCards{};   // 1..10; 1..3 chosen, 4..10 counted out
    std::array<int, 11> MagicTerms{};    // 1..10
    CardNo MagicCardNo = 0;              // 1..44 once computed
    QString DaySummary;
    QString DayCopyText;
};

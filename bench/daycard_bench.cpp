// One card change in the main window: showChosenCard with its recount, labels, hints and nine
// pictures (the chosen card, positions 4..10 and the Magic Card) through the window's real
// controls, against nine loadCardImage decodes of the same cards.

#include <benchmark/benchmark.h>

#include <QApplication>

#include <array>
#include <vector>

#include "core/deck/deck.h"
#include "core/spreads/dayspread.h"
#include "core/spreads/spreadstate.h"
#include "support/program.h"
#include "ui/main/mainwindow.h"

namespace {

// Box 1 alternates between these two cards; boxes 2 and 3 hold 12 and 40.
constexpr CardNo kFirst[2] = {5, 6};
constexpr CardNo kSecond = 12;
constexpr CardNo kThird = 40;

// Just enough of a view to let the plain day spread name the cards a change shows.
class NamingView : public DaySpreadView {
public:
    std::array<int, 4> index{-1, -1, -1, -1};
    std::vector<CardNo> pictures;
    int choiceIndex(int box) override { return index[box]; }
    void selectIndex(int box, int i) override { index[box] = i; }
    void showCard(int, CardNo n) override { pictures.push_back(n); }
    void showMagicCard(const QString&, CardNo n) override { pictures.push_back(n); }
    void focusFirstBox() override {}
    std::array<QString, 3> sourceTexts(CardSource) override { return {}; }
    SpreadState& state() override { return state_; }
    SpreadState state_;
};

// The nine pictures that choosing card `first` in box 1 decodes.
std::vector<CardNo> PicturesOfChange(CardNo first) {
    DaySpread day;
    NamingView view;
    view.index = {-1, first - 1, kSecond - 1, kThird - 1};
    for (int i = 1; i <= 3; ++i) day.showChosenCard(view, i);
    view.pictures.clear();
    day.showChosenCard(view, 1);
    return view.pictures;
}

void CardChangeFloor(benchmark::State& state) {
    const std::vector<CardNo> cards[2] = {PicturesOfChange(kFirst[0]),
                                          PicturesOfChange(kFirst[1])};
    if (cards[0].size() != 9 || cards[1].size() != 9) {
        state.SkipWithError("a card change should show nine pictures");
        return;
    }
    int turn = 0;
    for (auto _ : state) {
        for (CardNo n : cards[turn]) {
            QImage img = loadCardImage(n);
            benchmark::DoNotOptimize(img.constBits());
        }
        turn ^= 1;
    }
}

void CardChangeSubject(benchmark::State& state) {
    CreateWindows();
    mainWindow()->show();
    QApplication::processEvents();
    mainWindow()->selectChoice(2, kSecond);
    mainWindow()->showChosenCard(2);
    mainWindow()->selectChoice(3, kThird);
    mainWindow()->showChosenCard(3);
    // The repaints come later from the event loop, which does not run here: the figure is the
    // operation the user waits for when choosing a card.
    int turn = 0;
    for (auto _ : state) {
        mainWindow()->selectChoice(1, kFirst[turn]);
        mainWindow()->showChosenCard(1);
        turn ^= 1;
    }
    DestroyWindows();
}

}  // namespace

BENCHMARK(CardChangeFloor)->Name("card_change/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(CardChangeSubject)->Name("card_change/subject")->Unit(benchmark::kMicrosecond);

// "Rnd" in the nine-card window: drawNine with its nine card changes (picture, label, hint,
// count) through the window's real controls, against nine bare loadCardImage decodes of the
// same cards.

#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/base/seams.h"
#include "core/deck/deck.h"
#include "support/program.h"
#include "ui/spreads/ninecardwindow.h"

namespace {

// Hands out 0, 1, 2, ... round the deck, so that every draw of nine is accepted at once and
// the floor can decode the very same cards.
class RoundRandom : public RandomSource {
public:
    int next = 0;
    void reseed() override {}
    int random(int n) override { return next++ % n; }
};

void NineDrawFloor(benchmark::State& state) {
    int next = 0;
    for (auto _ : state) {
        for (int i = 0; i < 9; ++i) {
            QImage img = loadCardImage(next++ % kCardCount + 1);
            benchmark::DoNotOptimize(img.constBits());
        }
    }
}

void NineDrawSubject(benchmark::State& state) {
    RoundRandom random;
    setRandomSource(&random);
    CreateWindows();  // its show takes cards from the other windows
    nineCardWindow()->show();
    QApplication::processEvents();
    // The repaints come later from the event loop, which does not run here: the figure is the
    // operation the user waits for when pressing "Rnd".
    for (auto _ : state) nineCardWindow()->drawRandom();
    DestroyWindows();
    setRandomSource(nullptr);
}

}  // namespace

BENCHMARK(NineDrawFloor)->Name("nine_draw/floor")->Unit(benchmark::kMicrosecond);
BENCHMARK(NineDrawSubject)->Name("nine_draw/subject")->Unit(benchmark::kMicrosecond);

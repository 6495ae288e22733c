/*
 * Holds the built-in clock, random source and prompts, and the pointers that can replace them. The
 * accessors look at the pointers on each call, so a replacement takes effect at the next call. The
 * pointers are stored without ownership: an installed object must stay alive until it is replaced
 * or reset with nullptr.
 */
#include "core/base/seams.h"

#include <QDateTime>

#include <chrono>
#include <random>

namespace {

class SystemClock : public Clock {
public:
    QDate today() override { return QDate::currentDate(); }
};

class ClockSeededRandom : public RandomSource {
public:
    ClockSeededRandom() { reseed(); }
    void reseed() override {
        engine_.seed(static_cast<std::mt19937::result_type>(
            std::chrono::high_resolution_clock::now().time_since_epoch().count()));
    }
    int random(int n) override {
        // The distribution needs an upper bound of at least 0, so n of 0 or less must not reach
        // it.
        if (n <= 1) return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(engine_);
    }

private:
    std::mt19937 engine_;
};

// Used only until the window layer registers the real prompts: answers as Cancel would.
class SilentPrompts : public Prompts {
public:
    void message(const QString&) override {}
    bool confirm(const QString&, const QString&, Icon) override { return false; }
    std::optional<QString> input(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }
};

SystemClock systemClock;
ClockSeededRandom systemRandom;
SilentPrompts silentPrompts;

Clock* currentClock = nullptr;
RandomSource* currentRandom = nullptr;
Prompts* currentPrompts = nullptr;
Prompts* defaultPrompts = nullptr;

}  // namespace

Clock& appClock() { return currentClock ? *currentClock : systemClock; }
RandomSource& rng() { return currentRandom ? *currentRandom : systemRandom; }
Prompts& prompts() {
    // An installed override wins over the registered default, whichever was set first.
    if (currentPrompts) return *currentPrompts;
    return defaultPrompts ? *defaultPrompts : silentPrompts;
}

void setClock(Clock* c) { currentClock = c; }
void setRandomSource(RandomSource* r) { currentRandom = r; }
void setPrompts(Prompts* p) { currentPrompts = p; }
void setDefaultPrompts(Prompts* p) { defaultPrompts = p; }

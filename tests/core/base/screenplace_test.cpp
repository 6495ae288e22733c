// Where a window is placed on the screen.

#include <gtest/gtest.h>

#include "core/base/screenplace.h"

namespace {

TEST(PlaceOnScreen, MovesAWindowOnlyAsFarAsItSticksOut) {
    const QRect area(0, 30, 1280, 994);  // a panel along the top
    const struct {
        QRect frame, placed;
    } cases[] = {
        {{740, 249, 494, 542}, {740, 249, 494, 542}},   // fits: stays where designed
        {{740, 353, 678, 214}, {602, 353, 678, 214}},   // out on the right
        {{100, 900, 400, 300}, {100, 724, 400, 300}},   // out at the bottom
        {{-50, 0, 400, 300}, {0, 30, 400, 300}},         // out at the left and under the panel
        {{500, 500, 1400, 1200}, {0, 30, 1400, 1200}},  // larger than the screen: title bar on it
    };
    for (const auto& c : cases) EXPECT_EQ(placeOnScreen(c.frame, area), c.placed) << c.frame.x();
    EXPECT_EQ(placeOnScreen(QRect(5, 5, 10, 10), QRect()), QRect(5, 5, 10, 10));
}

}  // namespace

// The card pictures on a high-density screen: this program runs with QT_SCALE_FACTOR=2 (set
// before its QApplication is made), so every layout pixel is two device pixels. The main window
// as drawn at that density must show each card as its large picture brought down to that size,
// not the small one stretched; a picture drawn at 1× keeps the small ones.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <cstdlib>

#include "support/program.h"
#include "support/testsupport.h"
#include "ui/controls/cardpicture.h"

namespace {

// Runs before main() and so before the test entry makes the application.
const bool kDense = qputenv("QT_SCALE_FACTOR", "2");

// Mean difference per colour channel of two pictures of one size.
double Difference(const QImage& a, const QImage& b) {
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int r = 0; r < x.height(); ++r) {
        for (int c = 0; c < x.width(); ++c) {
            const QRgb p = x.pixel(c, r), q = y.pixel(c, r);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    }
    return sum / (3.0 * x.width() * x.height());
}

class DensityTest : public ProgramTest {};

TEST_F(DensityTest, ScreenshotShowsTheLargePicturesAtTwiceTheSize) {
    mainWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainWindow()));
    ASSERT_DOUBLE_EQ(mainWindow()->devicePixelRatioF(), 2.0) << "QT_SCALE_FACTOR=2 not in effect";
    const CardNo chosen[] = {15, 61, 44};
    for (int k = 1; k <= 3; ++k) mainWindow()->selectChoice(k, chosen[k - 1]);
    for (int k = 1; k <= 3; ++k) mainWindow()->showChosenCard(k);
    QTest::qWait(50);
    QCoreApplication::processEvents();

    ASSERT_TRUE(kDense);
    // The window drawn as for the screen, at its device pixel ratio.
    const QImage shot = mainWindow()->grab().toImage();
    ASSERT_EQ(shot.size(), mainWindow()->size() * 2);
    for (int k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const CardPicture* picture = mainWindow()->cardPicture(k);
        ASSERT_EQ(picture->card(), chosen[k - 1]);
        const QRect place(picture->mapTo(mainWindow(), QPoint(0, 0)) * 2, picture->size() * 2);
        const QImage onScreen = shot.copy(place);
        const QImage large = loadCardImage(chosen[k - 1], PictureSize::Large)
                                 .scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const QImage stretched = loadCardImage(chosen[k - 1])
                                     .scaled(place.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double fromLarge = Difference(onScreen, large);
        EXPECT_LT(fromLarge, 1.0);
        // The stretched small picture differs visibly (soft edges, the name's letters).
        EXPECT_GT(Difference(onScreen, stretched), fromLarge + 2.0);
    }
}

// Drawn onto a picture of one device pixel per layout pixel, a card shows its small picture as
// it stands, whatever the screen: the window picture copied at 1× is made that way.
TEST_F(DensityTest, OneToOnePictureKeepsTheSmallCard) {
    mainWindow()->show();
    mainWindow()->selectChoice(1, 15);
    mainWindow()->showChosenCard(1);
    CardPicture* picture = mainWindow()->cardPicture(1);
    QImage canvas(picture->size(), QImage::Format_RGB32);
    canvas.setDevicePixelRatio(1.0);
    canvas.fill(Qt::black);
    picture->render(&canvas);
    EXPECT_EQ(canvas, loadCardImage(15).convertToFormat(QImage::Format_RGB32));
}

}  // namespace

// Pictures of the card windows on the clipboard.

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <stdexcept>

#include "support/program.h"
#include "support/testsupport.h"
#include "ui/controls/look.h"
#include "ui/controls/windowpicture.h"
#include "ui/main/mainwindow.h"
#include "ui/spreads/lineoffivewindow.h"
#include "ui/spreads/ninecardwindow.h"
#include "ui/spreads/threecardwindow.h"

namespace {

// Copies windows to the clipboard and reads the image back to check its size, its edges and what
// is visible in it. Plain widgets with coloured markers test copyWindowPicture() by itself, then
// the main window and the three spread windows are driven through their own copy buttons. The
// clipboard is shared by these tests, so most of them first put a known text on it: a copy has to
// replace that text and a refused copy has to leave it. The recorded prompts show what the user
// was asked and told.
QClipboard* Clipboard() { return QGuiApplication::clipboard(); }

// One pixel format makes pixels comparable with qRgb() values and whole images with each other.
// Without an image on the clipboard the result is a null image of size 0 x 0, which fails the size
// checks.
QImage ClipboardImage() { return Clipboard()->image().convertToFormat(QImage::Format_RGB32); }

// The parent owns the marker. Markers have to be added before the parent is shown, because a child
// added to a visible widget stays hidden until it is shown itself.
void AddMarker(QWidget* parent, const QRect& place, const QColor& colour) {
    auto* w = new QWidget(parent);
    w->setGeometry(place);
    setBackground(w, colour);
}

// The expected size is the client area less the top rows and the right strip: for three cards 480
// - 118 = 362 by 214 - 25 = 189.
TEST(copyWindowPicture, TakesTheRectangleBelowTheTopRowsAndLeftOfTheStrip) {
    const struct {
        const char* window;
        QSize client;
        int topRows, rightStrip;
        QSize picture;
    } cases[] = {
        {"main window", {456, 677}, 25, 0, {456, 652}},
        {"three cards", {480, 214}, 25, 118, {362, 189}},
        {"line of five", {678, 214}, 26, 125, {553, 188}},
        {"nine cards", {494, 542}, 0, 128, {366, 542}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget window;
        window.resize(c.client);
        setBackground(&window, Qt::white);
        const int right = c.client.width() - c.rightStrip;  // first column left out
        // Green and yellow mark the picture's first and last pixel; the red marks stand just
        // outside it, above and to the right.
        AddMarker(&window, QRect(0, c.topRows, 3, 3), Qt::green);
        AddMarker(&window, QRect(right - 3, c.client.height() - 3, 3, 3), Qt::yellow);
        // Without top rows there is nothing above the picture to mark, and likewise no strip to
        // mark when its width is 0.
        if (c.topRows > 0) AddMarker(&window, QRect(0, c.topRows - 3, 3, 3), Qt::red);
        if (c.rightStrip > 0) AddMarker(&window, QRect(right, 100, 3, 3), Qt::red);
        window.show();

        Clipboard()->setText(QStringLiteral("oude inhoud"));
        ASSERT_TRUE(copyWindowPicture(&window, c.topRows, c.rightStrip));
        EXPECT_FALSE(Clipboard()->mimeData()->hasText()) << "the picture replaces the text";
        const QImage img = ClipboardImage();
        ASSERT_EQ(img.size(), c.picture);
        EXPECT_EQ(img.pixel(0, 0), qRgb(0, 255, 0));
        EXPECT_EQ(img.pixel(img.width() - 1, img.height() - 1), qRgb(255, 255, 0));
        // Any red pixel means the rectangle was cut at least one row too high or one column too
        // wide.
        int reds = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixel(x, y) == qRgb(255, 0, 0)) ++reds;
        EXPECT_EQ(reds, 0);
    }
}

TEST(copyWindowPicture, UsesTheSizeAtTheMomentOfCopying) {
    QWidget window;
    window.resize(678, 214);
    window.show();
    window.resize(700, 300);
    // No events are processed between the resize and this call, so the size has to come from the
    // widget as it is now: 700 - 125 = 575 by 300 - 26 = 274.
    ASSERT_TRUE(copyWindowPicture(&window, 26, 125));
    EXPECT_EQ(ClipboardImage().size(), QSize(575, 274));
}

TEST(copyWindowPicture, NothingToCopyLeavesTheClipboardAlone) {
    QWidget window;
    window.resize(100, 20);
    Clipboard()->setText(QStringLiteral("oude inhoud"));
    EXPECT_FALSE(copyWindowPicture(&window, 25, 0));    // lower than the top rows
    EXPECT_FALSE(copyWindowPicture(&window, 0, 100));   // all of it is the strip
    EXPECT_FALSE(copyWindowPicture(nullptr, 0, 0));
    EXPECT_EQ(Clipboard()->text(), "oude inhoud");
}

// Shows the main window and fills the clipboard with a known text before each test. The base
// SetUp() has to run first, because the window is used right after it.
class MainWindowPicture : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        mainWindow()->show();
        QCoreApplication::processEvents();
        Clipboard()->setText(QStringLiteral("oude inhoud"));
    }

    // The widgets that must be hidden while the question is open and visible again afterwards. The
    // Magic Card's picture is left out because it goes the other way: it is hidden before and
    // after, and shown at most for the copy.
    QList<QWidget*> Controls() const {
        return {mainWindow()->randomButton(),     mainWindow()->copyPictureButton(),
                mainWindow()->helpButton(),       mainWindow()->openListButton(),
                mainWindow()->saveButton(),       mainWindow()->copyTextButton(),
                mainWindow()->threeCardsButton(), mainWindow()->nineCardsButton(),
                mainWindow()->lineOfFiveButton(), mainWindow()->magicCardLabel()};
    }

    // The window as the user sees it again after the copy.
    void ExpectRestored() const {
        for (QWidget* w : Controls()) EXPECT_TRUE(w->isVisible()) << w->metaObject()->className();
        EXPECT_FALSE(mainWindow()->magicPicture()->isVisible());
    }
};

// Share of the pixels of a rectangle (in window coordinates) that differ from the background.
double Drawn(const QImage& img, const QRect& inWindow) {
    // The copy leaves out the window's top 25 rows, so window row 539 is picture row 514. Both
    // loops include their end, as QRect::right() and bottom() name the last pixel inside.
    const QRect r = inWindow.translated(0, -25);
    const QRgb silver = Colors::Silver.rgb();
    int drawn = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (img.pixel(x, y) != silver) ++drawn;
    return double(drawn) / (r.width() * r.height());
}

TEST_F(MainWindowPicture, MagicCardOnlyWhenAskedAndNeverTheButtons) {
    for (bool withMagicCard : {true, false}) {
        SCOPED_TRACE(withMagicCard ? "OK" : "Cancel");
        // The same window and prompt recorder serve both rounds, so what the first round recorded
        // has to go before the second is checked.
        prompts_.questions.clear();
        prompts_.messages.clear();
        prompts_.confirmAnswers = {withMagicCard};
        bool hiddenWhileAsking = false;
        prompts_.duringPrompt = [&] {
            // The hook runs for the closing message as well, when the controls may be back. Once a
            // message is recorded it leaves the result of the question alone. The flag starts as
            // false, so a hook that never runs fails the test.
            if (!prompts_.messages.isEmpty()) return;
            hiddenWhileAsking = !mainWindow()->magicPicture()->isVisible();
            for (QWidget* w : Controls()) hiddenWhileAsking &= !w->isVisible();
        };

        QTest::mouseClick(mainWindow()->copyPictureButton(), Qt::LeftButton);

        ASSERT_EQ(prompts_.questions.size(), 1u);
        EXPECT_EQ(prompts_.questions[0].title, "Lijst");
        EXPECT_EQ(prompts_.questions[0].text, "Ook de Verborgen Kaart Tonen?");
        EXPECT_EQ(prompts_.questions[0].icon, Prompts::Icon::Question);
        EXPECT_TRUE(hiddenWhileAsking);
        EXPECT_EQ(prompts_.messages, QStringList{"Afbeelding is gekopieerd naar Klembord."});
        ExpectRestored();

        const QImage img = ClipboardImage();
        ASSERT_EQ(img.size(), QSize(456, 652));
        // The Magic Card's picture and its "MC: " label in the lower left corner.
        EXPECT_TRUE(mainWindow()->magicCardLabel()->text().startsWith(QStringLiteral("MC: ")));
        if (withMagicCard) {
            // More than half of the 77 x 110 pixels must differ from the background for the
            // picture, but only 2 percent for the label, whose thin letters cover little of their
            // box.
            EXPECT_GT(Drawn(img, QRect(8, 539, 77, 110)), 0.5);
            EXPECT_GT(Drawn(img, QRect(8, 655, 40, 14)), 0.02);
        } else {
            EXPECT_EQ(Drawn(img, QRect(8, 539, 77, 110)), 0.0);
            EXPECT_EQ(Drawn(img, QRect(8, 655, 58, 14)), 0.0);
        }
        // No buttons: where they stand the picture shows the bare background.
        for (QRect button : {QRect(340, 544, 75, 83), QRect(433, 655, 20, 20),
                             QRect(86, 531, 12, 80), QRect(383, 26, 28, 1)}) {
            EXPECT_EQ(Drawn(img, button), 0.0) << button.x() << "," << button.y();
        }
        // The cards are there, as the window shows them below its top 25 rows.
        const QImage window = mainWindow()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Row 10 of the copy is row 35 of the window, 25 rows lower. The window is grabbed after
        // the copy, with its controls back, so the compared band must hold none that the copy
        // leaves out.
        EXPECT_EQ(img.copy(0, 10, 456, 150), window.copy(0, 35, 456, 150));
    }
}

TEST_F(MainWindowPicture, RestoredWhenTheCopyFails) {
    // The window shrinks below the top rows while the question is open: nothing to copy.
    prompts_.duringPrompt = [&] {
        // Only during the question, before a message is recorded. A height of 20 is less than the
        // 25 top rows, so no picture is left to copy.
        if (prompts_.messages.isEmpty()) mainWindow()->setFixedSize(456, 20);
    };
    // Called directly and not by a click, because the second half of this test throws and Qt does
    // not support exceptions passing through its event handling.
    mainWindow()->copyPicture();
    ExpectRestored();
    ASSERT_EQ(prompts_.messages.size(), 1);
    EXPECT_NE(prompts_.messages[0], "Afbeelding is gekopieerd naar Klembord.");
    EXPECT_EQ(Clipboard()->text(), "oude inhoud");
    // Gives the window its full size back, so that the next part fails through the exception
    // alone.
    mainWindow()->setFixedSize(456, 677);

    // An operation that breaks off in the middle leaves the window as it was, too.
    prompts_.messages.clear();
    prompts_.duringPrompt = [] { throw std::runtime_error("afgebroken"); };
    EXPECT_THROW(mainWindow()->copyPicture(), std::runtime_error);
    ExpectRestored();
    EXPECT_TRUE(prompts_.messages.isEmpty());
}

class SpreadWindowPicture : public ProgramTest {};

// Each spread window has to pass its own top rows and right strip to the copy, and the picture
// sizes are those worked out for the plain widgets above. The lambdas look a window up when its
// row runs and convert the different window types to one pointer type.
TEST_F(SpreadWindowPicture, EachStarButtonCopiesItsCards) {
    const struct {
        const char* window;
        std::function<QWidget*()> form;
        std::function<QAbstractButton*()> star;
        QSize picture;
    } cases[] = {
        {"three cards",
         [] { return threeCardWindow(); },
         [] { return threeCardWindow()->copyPictureButton(); },
         {362, 189}},
        {"line of five",
         [] { return lineOfFiveWindow(); },
         [] { return lineOfFiveWindow()->copyPictureButton(); },
         {553, 188}},
        {"nine cards",
         [] { return nineCardWindow(); },
         [] { return nineCardWindow()->copyPictureButton(); },
         {366, 542}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        QWidget* form = c.form();
        form->show();
        QCoreApplication::processEvents();
        Clipboard()->setText(QStringLiteral("oude inhoud"));

        QTest::mouseClick(c.star(), Qt::LeftButton);

        EXPECT_EQ(ClipboardImage().size(), c.picture);
        // Unlike the main window, these windows copy without a question before or a message after.
        EXPECT_TRUE(prompts_.messages.isEmpty());
        EXPECT_TRUE(prompts_.questions.empty());
        form->hide();
    }
}

}  // namespace

// The windows on a desktop: read by a screen reader, used without a mouse, kept on the screen,
// long card labels shown from their start.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QWindow>
#include <QIcon>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "app/program.h"
#include "core/deck/deck.h"
#include "core/spreads/spreadstate.h"
#include "support/program.h"
#include "support/testsupport.h"
#include "ui/controls/cardpicture.h"
#include "ui/help/helpwindow.h"
#include "ui/journal/findbar.h"
#include "ui/journal/journalwindow.h"
#include "ui/main/mainwindow.h"
#include "ui/spreads/lineoffivewindow.h"
#include "ui/spreads/ninecardwindow.h"
#include "ui/spreads/threecardwindow.h"

namespace {

QString Accessible(QWidget* w, QAccessible::Text kind) {
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(kind) : QString();
}

QString Shown(const QString& hint) {
    QString text = hint;
    return text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

class Desktop : public ProgramTest {
protected:
    static QList<QWidget*> Windows() {
        return {mainWindow(),       journalWindow(),  helpWindow(),
                lineOfFiveWindow(), nineCardWindow(), threeCardWindow()};
    }

    void OpenEveryWindow() {
        WriteFileBytes(QStringLiteral("ZirnaCards.txt"),
                       "14.feb.24 (01) Begin, 05) Huis, 72) Optimisme) / 01 05 72\r\n"
                       "15.feb.24 *(mijn vraag) / 05 12 40 17 52\r\n"
                       "16.feb.24 #(9-Kaart) / 25 17 69 05 12 40 02 52 05\r\n");
        ShowEveryWindow();
    }
};

// The icon built into the program is its PNG files pixel for pixel, in both sizes.
TEST_F(Desktop, TheProgramIconHasItsTwoSizes) {
    const QIcon icon = programIcon();
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(64, 64)));
    for (const int side : {32, 64}) {
        // Compared premultiplied, as the screen takes them: the way back rounds the edges.
        const QImage drawn =
            icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage file =
            QImage(QStringLiteral(ZIRNA_SOURCE_DIR "/data/icons/zirnacards-%1.png").arg(side))
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(file.isNull()) << side;
        EXPECT_EQ(drawn, file) << side;
        // Drawn, not empty: the middle is not transparent.
        EXPECT_GT(qAlpha(drawn.pixel(side / 2, side / 2)), 0) << side;
    }
}

TEST_F(Desktop, EveryControlAndPictureHasAnAccessibleName) {
    OpenEveryWindow();
    // A name is words, not a symbol or abbreviation such as "*", "X", "<3" or "Rnd": it has a
    // word of three letters or more with a vowel in it.
    const QRegularExpression word(QStringLiteral("(?=\\p{L}{3,})\\p{L}*[aeiouAEIOU]"));
    int controls = 0, pictures = 0;
    for (QWidget* window : Windows()) {
        for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const std::string where = window->windowTitle().toStdString() + " / " +
                                      w->metaObject()->className() + " " +
                                      Accessible(w, QAccessible::Name).toStdString();
            if (auto* picture = qobject_cast<CardPicture*>(w)) {
                ++pictures;
                EXPECT_FALSE(Accessible(w, QAccessible::Name).isEmpty()) << where;
                EXPECT_FALSE(Accessible(w, QAccessible::Description).isEmpty()) << where;
                EXPECT_EQ(QAccessible::queryAccessibleInterface(picture)->role(), QAccessible::Graphic)
                    << where;
                continue;
            }
            const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w) ||
                                 qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
                                 qobject_cast<QPlainTextEdit*>(w);
            if (!control) continue;
            ++controls;
            EXPECT_TRUE(word.match(Accessible(w, QAccessible::Name)).hasMatch()) << where;
        }
    }
    // 10 + 1 in the main window, 3, 5 and 9 in the spread windows.
    EXPECT_EQ(pictures, 28);
    EXPECT_GT(controls, 60);
}

TEST_F(Desktop, APictureIsReadAsItsCardAndHint) {
    mainWindow()->show();
    mainWindow()->selectChoice(1, 9);
    mainWindow()->showChosenCard(1);
    ASSERT_EQ(mainWindow()->cardLabel(1)->text(), CardNames[9]);
    const struct {
        QWidget* window;
        QLineEdit* box;
        CardPicture* picture;
    } spreads[] = {
        {threeCardWindow(), threeCardWindow()->numberBox(2), threeCardWindow()->cardPicture(2)},
        {lineOfFiveWindow(), lineOfFiveWindow()->numberBox(5), lineOfFiveWindow()->cardPicture(5)},
        {nineCardWindow(), nineCardWindow()->numberBox(7), nineCardWindow()->cardPicture(7)},
    };
    struct Seen {
        CardPicture* picture;
        CardNo card;
    };
    std::vector<Seen> seen{{mainWindow()->cardPicture(1), 9}};
    CardNo card = 40;
    for (const auto& s : spreads) {
        s.window->show();
        s.box->setText(QString::number(card));
        seen.push_back({s.picture, card++});
    }
    for (const Seen& s : seen) {
        SCOPED_TRACE(CardNames[s.card].toStdString());
        EXPECT_EQ(Accessible(s.picture, QAccessible::Name), CardNames[s.card]);
        EXPECT_EQ(Accessible(s.picture, QAccessible::Description), Shown(CardHints[s.card]));
    }
    // Emptied, the place is read as having no card.
    nineCardWindow()->numberBox(7)->setText(QString());
    EXPECT_EQ(Accessible(nineCardWindow()->cardPicture(7), QAccessible::Name), CardNames[0]);
    EXPECT_EQ(Accessible(nineCardWindow()->cardPicture(7), QAccessible::Description),
              Shown(CardHints[0]));
}

TEST_F(Desktop, TheListWindowWorksWithoutAMouse) {
    WriteFileBytes(QStringLiteral("ZirnaCards.txt"),
                   "14.feb.24 (mijn vraag) / 01 05 72\r\n"
                   "15.feb.24 (tweede vraag) / 02 06 70\r\n"
                   "16.feb.24 (derde vraag) / 03 07 71\r\n");
    mainWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    ASSERT_TRUE(journalWindow()->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowActive(journalWindow()));
    // The keys browse the list at once.
    EXPECT_EQ(QApplication::focusWidget(), journalWindow()->listView());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(journalWindow()->lineLabel()->text(), "Regel: 2");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(journalWindow()->lineLabel()->text(), "Regel: 1");
    EXPECT_EQ(mainWindow()->choiceBox(1)->currentText(), CardNames[1]);

    // Tab reaches every button that is a tab stop and the kind filters; Space presses them.
    QList<QWidget*> reached;
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{
             journalWindow()->restoreButton(), journalWindow()->editRemarkButton(),
             journalWindow()->layOutButton(), journalWindow()->closeListButton(),
             journalWindow()->showThreeBox(), journalWindow()->showFiveBox(),
             journalWindow()->showNineBox()})
        EXPECT_TRUE(reached.contains(w)) << w->metaObject()->className();
    journalWindow()->showFiveBox()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(journalWindow()->showFiveBox(), Qt::Key_Space);
    EXPECT_FALSE(journalWindow()->showFiveBox()->isChecked());
    EXPECT_TRUE(journalWindow()->lineLabel()->isHidden());
    // Alt+S is "&Sluit" (a shortcut: sent through the window, as the keyboard does; the
    // button shows itself pressed a moment first).
    QTest::keyClick(journalWindow()->windowHandle(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([] { return !journalWindow()->isVisible(); }, 2000));
}

// After a search the keyboard alone lays a found line out, the keys sent through the window as
// the keyboard sends them (so the window's shortcuts and the field's own claims on keys meet as
// on a desktop); the window's keys work from the field.
TEST_F(Desktop, AFoundLineIsLaidOutByKeyboard) {
    WriteFileBytes(QStringLiteral("ZirnaCards.txt"),
                   "14.feb.24 (mijn vraag) / 01 05 72\r\n"
                   "15.feb.24 (tweede vraag) / 02 06 70\r\n"
                   "16.feb.24 (mijn derde) / 03 07 71\r\n");
    mainWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    QTest::keyClick(mainWindow()->windowHandle(), Qt::Key_End);
    ASSERT_TRUE(QTest::qWaitForWindowActive(journalWindow()));
    QWindow* list = journalWindow()->windowHandle();
    QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), journalWindow()->findBar()->findField());
    for (const QChar c : QStringLiteral("mijn")) QTest::keyClick(list, c.toLatin1());
    ASSERT_EQ(journalWindow()->lineCount(), 2);
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(mainWindow()->choiceBox(1)->currentText(), CardNames[1]);
    EXPECT_EQ(mainWindow()->choiceBox(3)->currentText(), CardNames[72]);
    EXPECT_EQ(QApplication::focusWidget(), journalWindow()->findBar()->findField());
    // Alt+L: the list, whose keys then browse it.
    QTest::keyClick(list, Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), journalWindow()->listView());
    journalWindow()->findBar()->findField()->setFocus();

    // Ctrl+E from the field opens the export's file dialog (closed again unanswered).
    QString asked;
    AnswerNextModal([&](QWidget* dialog) {
        asked = dialog->windowTitle();
        static_cast<QDialog*>(dialog)->reject();
    });
    QTest::keyClick(list, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 3000));
    EXPECT_EQ(asked, QStringLiteral("Exporteren als CSV"));
}

TEST_F(Desktop, EnterPressesTheFocusedButtonInEveryWindow) {
    const struct {
        QWidget* window;
        QPushButton* button;
    } cases[] = {
        {mainWindow(), mainWindow()->copyTextButton()},
        {threeCardWindow(), threeCardWindow()->copyTextButton()},
        {lineOfFiveWindow(), lineOfFiveWindow()->copyTextButton()},
        {nineCardWindow(), nineCardWindow()->copyTextButton()},
        {journalWindow(), journalWindow()->layOutButton()},
        {helpWindow(), helpWindow()->closeButton()},
    };
    const QSignalSpy lineOfFive(mainWindow()->lineOfFiveButton(), &QPushButton::clicked);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window->windowTitle().toStdString());
        for (const auto& [key, mods] : {std::pair{Qt::Key_Return, Qt::NoModifier},
                                        std::pair{Qt::Key_Enter, Qt::KeypadModifier}}) {
            c.window->show();  // the help window's button closes it
            ASSERT_TRUE(QTest::qWaitForWindowActive(c.window));
            c.button->setFocus(Qt::TabFocusReason);
            const QSignalSpy clicks(c.button, &QPushButton::clicked);
            QTest::keyClick(c.button, key, mods);
            EXPECT_EQ(clicks.count(), 1) << "key " << key;  // pressed once, not twice
        }
    }
    // The main window's Enter presses "Lijn van 5" only where no button has the focus.
    EXPECT_EQ(lineOfFive.count(), 0);
    mainWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    mainWindow()->choiceBox(1)->setFocus();
    QTest::keyClick(mainWindow()->choiceBox(1), Qt::Key_Return);
    EXPECT_EQ(lineOfFive.count(), 1);
}

TEST_F(Desktop, TheListHasTheFocusWhenItsWindowOpensAgain) {
    WriteFileBytes(QStringLiteral("ZirnaCards.txt"),
                   "16.feb.24 #(eerste) / 25 17 69 05 12 40 02 52 05\r\n"
                   "17.feb.24 #(tweede) / 01 02 03 04 05 06 07 08 09\r\n"
                   "18.feb.24 #(derde) / 11 12 13 14 15 16 17 18 19\r\n");
    nineCardWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nineCardWindow()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    ASSERT_TRUE(QTest::qWaitForWindowActive(journalWindow()));
    // Closed with the keyboard: Tab to "Sluit", Enter.
    journalWindow()->closeListButton()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(journalWindow()->closeListButton(), Qt::Key_Return);
    ASSERT_FALSE(journalWindow()->isVisible());

    // Opened again, Up and Enter work at once.
    nineCardWindow()->activateWindow();  // as the desktop does when a window closes
    ASSERT_TRUE(QTest::qWaitForWindowActive(nineCardWindow()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    ASSERT_TRUE(QTest::qWaitForWindowActive(journalWindow()));
    EXPECT_EQ(QApplication::focusWidget(), journalWindow()->listView());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);  // selects, lays nothing out
    EXPECT_EQ(journalWindow()->selectedPlaces(), QList<int>{1});
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // as "Kies Legging"
    EXPECT_EQ(nineCardWindow()->numberBox(1)->text(), "1");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
    EXPECT_EQ(nineCardWindow()->numberBox(1)->text(), "25");

    // Brought forward while open, with the focus left on a button: the list takes it again.
    journalWindow()->restoreButton()->setFocus(Qt::TabFocusReason);
    nineCardWindow()->openListButton()->click();
    EXPECT_EQ(journalWindow()->focusWidget(), journalWindow()->listView());
}

TEST_F(Desktop, AChoiceBoxShowsTheStartOfALongLabel) {
    // "18) Ontevredenheid" is wider than the 112 px box.
    const CardNo card = 18;
    ASSERT_TRUE(CardNames[card].endsWith(QStringLiteral("Ontevredenheid")));
    mainWindow()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(mainWindow()));
    auto startInSight = [](QComboBox* box) {
        box->grab();  // the box scrolls its text when it is painted
        return box->lineEdit()->cursorPosition() == 0 && box->lineEdit()->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 8;
    };

    // Set from code.
    mainWindow()->selectChoice(2, card);
    EXPECT_TRUE(startInSight(mainWindow()->choiceBox(2)));

    // Typed and completed, then left with Tab.
    mainWindow()->choiceBox(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(mainWindow()->choiceBox(1), QStringLiteral("18"));
    ASSERT_EQ(mainWindow()->choiceBox(1)->currentText(), CardNames[card]);
    QTest::keyClick(mainWindow()->choiceBox(1), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), mainWindow()->choiceBox(2));
    EXPECT_TRUE(startInSight(mainWindow()->choiceBox(1)));
    EXPECT_EQ(mainWindow()->daySpread().DayCards[1], card);

    // Entered with Tab (and with the arrow keys): all selected, ready to be typed over, and
    // the start in sight.
    for (QComboBox* box : {mainWindow()->choiceBox(2), mainWindow()->choiceBox(3)}) {
        if (box == mainWindow()->choiceBox(3)) {
            mainWindow()->selectChoice(3, card);
            QTest::keyClick(mainWindow()->choiceBox(2), Qt::Key_Right);
        }
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->lineEdit()->selectedText(), CardNames[card]);
        EXPECT_TRUE(startInSight(box));
    }
    QTest::keyClicks(mainWindow()->choiceBox(3), QStringLiteral("05"));
    EXPECT_EQ(mainWindow()->choiceBox(3)->currentText(), CardNames[5]);
    EXPECT_EQ(mainWindow()->daySpread().DayCards[3], 5);
}

TEST_F(Desktop, AWindowIsShownOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_LT(area.right(), 740 + 678) << "the line of five's place must stick out here";
    lineOfFiveWindow()->show();
    EXPECT_TRUE(area.contains(lineOfFiveWindow()->frameGeometry()));
    EXPECT_EQ(lineOfFiveWindow()->frameGeometry().right(), area.right());
    EXPECT_EQ(lineOfFiveWindow()->geometry().y(), 353);  // moved sideways only

    // A place that fits is kept, also when it is not the designed one.
    lineOfFiveWindow()->hide();
    lineOfFiveWindow()->move(area.left() + 10, area.top() + 20);
    lineOfFiveWindow()->show();
    EXPECT_EQ(lineOfFiveWindow()->pos(), QPoint(area.left() + 10, area.top() + 20));
}

TEST_F(Desktop, AWindowLargerThanTheScreenShowsItsTopLeftOnIt) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    bool larger = false;
    for (QWidget* w : Windows()) {
        SCOPED_TRACE(w->windowTitle().toStdString());
        // From its own place, and from one far out to the bottom right.
        for (const QPoint from : {w->pos(), area.bottomRight() + QPoint(200, 200)}) {
            w->hide();
            w->move(from);
            if (w == helpWindow()) {
                helpWindow()->showHelp();
            } else {
                w->show();
            }
            const QRect frame = w->frameGeometry();
            EXPECT_TRUE(area.contains(frame.topLeft())) << frame.x() << "," << frame.y();
            if (frame.width() <= area.width() && frame.height() <= area.height()) {
                EXPECT_TRUE(area.contains(frame));
            } else {
                larger = true;
                // The corner with the first controls is where the screen's corner is.
                if (frame.width() > area.width()) {
                    EXPECT_EQ(frame.left(), area.left());
                }
                if (frame.height() > area.height()) {
                    EXPECT_EQ(frame.top(), area.top());
                }
            }
        }
    }
    // At scale factor 2 the test screen is smaller than the main window.
    if (qEnvironmentVariableIntValue("QT_SCALE_FACTOR") >= 2) {
        EXPECT_TRUE(larger) << "no window is larger than this screen: the case is not tried";
    }
}

}  // namespace

#pragma once
// Helpers for the tests of the spread windows.

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QTest>

#include <array>

#include "core/deck/deck.h"
#include "core/spreads/spreadstate.h"
#include "support/program.h"
#include "support/testsupport.h"
#include "ui/journal/journalwindow.h"
#include "ui/main/mainwindow.h"
#include "ui/spreads/lineoffivewindow.h"
#include "ui/spreads/ninecardwindow.h"
#include "ui/spreads/threecardwindow.h"

// The ten day cards that three chosen cards grow into.
inline std::array<CardNo, 11> DayCardsOf(CardNo a, CardNo b, CardNo c) {
    std::array<CardNo, 11> d{};
    d[1] = a;
    d[2] = b;
    d[3] = c;
    d[4] = countOut(a + b + c);
    d[5] = countOut(a + b);
    d[6] = countOut(b + c);
    d[7] = countOut(c + d[4]);
    d[8] = countOut(d[5] + d[6]);
    d[9] = countOut(d[6] + d[7]);
    d[10] = countOut(d[8] + d[9]);
    return d;
}

// Types into a number box as the user does, replacing what it holds ("" empties it).
inline void TypeInto(QLineEdit* box, const QString& text) {
    box->selectAll();
    if (text.isEmpty())
        QTest::keyClick(box, Qt::Key_Backspace);
    else
        QTest::keyClicks(box, text);
}

inline QStringList Texts(std::initializer_list<QLineEdit*> boxes) {
    QStringList t;
    for (QLineEdit* b : boxes) t << b->text();
    return t;
}

inline QStringList NineTexts() {
    return Texts({nineCardWindow()->numberBox(1), nineCardWindow()->numberBox(2),
                  nineCardWindow()->numberBox(3), nineCardWindow()->numberBox(4),
                  nineCardWindow()->numberBox(5), nineCardWindow()->numberBox(6),
                  nineCardWindow()->numberBox(7), nineCardWindow()->numberBox(8),
                  nineCardWindow()->numberBox(9)});
}

inline QStringList FiveTexts() {
    return Texts({lineOfFiveWindow()->numberBox(1), lineOfFiveWindow()->numberBox(2),
                  lineOfFiveWindow()->numberBox(3), lineOfFiveWindow()->numberBox(4),
                  lineOfFiveWindow()->numberBox(5)});
}

inline QStringList ThreeTexts() {
    return Texts({threeCardWindow()->numberBox(1), threeCardWindow()->numberBox(2),
                  threeCardWindow()->numberBox(3)});
}

// The kind filters of the list window as (three, five, nine).
inline std::array<bool, 3> Kinds() {
    return {journalWindow()->showThreeBox()->isChecked(), journalWindow()->showFiveBox()->isChecked(),
            journalWindow()->showNineBox()->isChecked()};
}

// Counts the attempts to close a window and refuses them, so that the test goes on.
class CloseCatcher : public QObject {
public:
    explicit CloseCatcher(QWidget* w) : QObject(w) { w->installEventFilter(this); }
    int closes = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::Close) return false;
        ++closes;
        e->ignore();
        return true;
    }
};

// Shows a window and waits until it is active, so that the focus can move inside it.
inline void ShowActive(QWidget* w) {
    w->show();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
}

// A key pressed where the focus is in the window.
inline void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, mods);
}

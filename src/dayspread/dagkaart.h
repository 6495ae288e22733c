#pragma once
// The main window: the day spread and the hub of the program.

#include <QComboBox>
#include <QWidget>

#include "dayspread/dayspread.h"

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    QComboBox* ComboBox1;
    QComboBox* ComboBox2;
    QComboBox* ComboBox3;

    DaySpread Day;

    // Selects card n (1..72) in choice box 1..3 from code, or no selection for any other n;
    // runs no change operation.
    void SelectChoice(int box, CardNo n);
    // Shows the card of choice box i and recomputes the spread.
    void ShowChosenCard(int i);
};

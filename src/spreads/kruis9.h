#pragma once
// The nine-card window: a square of nine cards that narrows to a cross of five.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QLineEdit* Edit5;
    QLineEdit* Edit6;
    QLineEdit* Edit7;
    QLineEdit* Edit8;
    QLineEdit* Edit9;
    QCheckBox* cbKruis;  // "Kruislegging"
    QCheckBox* cbZirna;  // "Zirna"
    QLabel* Label5;      // the centre label

    // Empties the cross cells, and in square mode the corners too.
    void ClearNine();
};

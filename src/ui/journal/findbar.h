#pragma once
// The list window's find bar: "Zoek:" and a field, shown under the list while a search is open.

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

class FindBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 32;

    explicit FindBar(QWidget* parent);

    QLabel* lbZoek;        // "Zoek:"
    QLineEdit* edZoek;     // what to look for
    QToolButton* btSluit;  // closes the bar
};

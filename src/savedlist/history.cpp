#include "savedlist/history.h"

TVerleden::TVerleden(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("ZirnaCards.txt"));
    cbDrieK = new QCheckBox(QStringLiteral("Toon 3-Legging"), this);
    cbVijfK = new QCheckBox(QStringLiteral("Toon 5-Legging"), this);
    cbNegenK = new QCheckBox(QStringLiteral("Toon 9-Legging"), this);
}

void TVerleden::ShowSavedList() {}
void TVerleden::FillSavedList() {}
void TVerleden::SetKinds(bool three, bool five, bool nine) {
    cbDrieK->setChecked(three);
    cbVijfK->setChecked(five);
    cbNegenK->setChecked(nine);
}

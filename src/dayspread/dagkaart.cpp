#include "dayspread/dagkaart.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Zirna DagKaarten vs 4.4"));
    ComboBox1 = new QComboBox(this);
    ComboBox2 = new QComboBox(this);
    ComboBox3 = new QComboBox(this);
}

void TForm1::SelectChoice(int, CardNo) {}
void TForm1::ShowChosenCard(int) {}

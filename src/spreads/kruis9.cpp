#include "spreads/kruis9.h"

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("9-Kaart Kruis+Vierkant"));
    Edit1 = new QLineEdit(this);
    Edit2 = new QLineEdit(this);
    Edit3 = new QLineEdit(this);
    Edit4 = new QLineEdit(this);
    Edit5 = new QLineEdit(this);
    Edit6 = new QLineEdit(this);
    Edit7 = new QLineEdit(this);
    Edit8 = new QLineEdit(this);
    Edit9 = new QLineEdit(this);
    cbKruis = new QCheckBox(QStringLiteral("Kruislegging"), this);
    cbZirna = new QCheckBox(QStringLiteral("Zirna"), this);
    Label5 = new QLabel(QStringLiteral("---"), this);
}

void TForm3::ClearNine() {}

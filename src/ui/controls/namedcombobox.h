#pragma once
// An editable choice box that a screen reader reads by its accessible name, with its text as
// the value (a class of the program's own, so that the program's accessibility rules reach it).

#include <QComboBox>

class NamedComboBox : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
};

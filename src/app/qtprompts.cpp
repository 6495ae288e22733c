#include "app/qtprompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

void QtPrompts::message(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("ZirnaCards"), text, QMessageBox::Ok);
    box.exec();
}

bool QtPrompts::confirm(const QString& title, const QString& text, Icon icon) {
    QMessageBox::Icon qicon = QMessageBox::NoIcon;
    switch (icon) {
        case Icon::None: break;
        case Icon::Information: qicon = QMessageBox::Information; break;
        case Icon::Warning: qicon = QMessageBox::Warning; break;
        case Icon::Question: qicon = QMessageBox::Question; break;
    }
    QMessageBox box(qicon, title, text, QMessageBox::Ok | QMessageBox::Cancel);
    box.setDefaultButton(QMessageBox::Ok);
    return box.exec() == QMessageBox::Ok;
}

std::optional<QString> QtPrompts::input(const QString& title, const QString& prompt,
                                        const QString& start) {
    QInputDialog dlg;
    dlg.setWindowTitle(title);
    dlg.setLabelText(prompt);
    dlg.setTextValue(start);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.textValue();
}

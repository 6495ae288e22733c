#include "app/qtprompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// What may be typed into an input box beyond the text it starts with.
constexpr int kLongestInput = 1 << 20;

// A save keeps up to 90 characters of a remark: the box shows that many whole, as far as the
// screen allows.
void widenForRemark(QInputDialog& dlg) {
    dlg.setInputMode(QInputDialog::TextInput);  // makes its line edit
    auto* edit = dlg.findChild<QLineEdit*>();
    if (edit == nullptr) return;
    const QFontMetrics fm(edit->font());
    const QMargins text = edit->textMargins();
    // An "x" a character, as Qt sizes a line edit (the font's average width is rounded down and
    // falls short of ordinary text); 2 px each side is the line edit's margin around its text.
    const int chars = fm.horizontalAdvance(QLatin1Char('x')) * 90;
    const QSize contents(chars + 4 + text.left() + text.right(), fm.height());
    QStyleOptionFrame opt;
    opt.initFrom(edit);
    opt.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, edit);
    int width = edit->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, contents, edit).width();
    if (const QScreen* screen = dlg.screen()) {
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    }
    edit->setMinimumWidth(width);
}

}  // namespace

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
    widenForRemark(dlg);
    // A line edit keeps 32,767 characters and cuts the rest without a word: a remark written
    // by another tool can be longer, and is edited whole.
    if (auto* edit = dlg.findChild<QLineEdit*>()) {
        edit->setMaxLength(std::max<int>(kLongestInput, int(start.size()) + kLongestInput));
    }
    dlg.setTextValue(start);
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return dlg.textValue();
}

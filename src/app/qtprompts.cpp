#include "app/qtprompts.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

#include "ui/controls/keepingedit.h"

namespace {

// What may be typed or pasted into an input box beyond the text it starts with: a remark
// written by another tool can be long, and is offered and kept whole.
constexpr int kRoomBeyondStart = 32767;

// A save keeps up to 90 characters of a remark: the box shows that many whole, as far as the
// screen allows.
void widenForRemark(QLineEdit* edit) {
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
    if (const QScreen* screen = edit->screen()) {
        width = std::min(width, screen->availableGeometry().width() * 9 / 10);
    }
    edit->setMinimumWidth(width);
}

// The input box: the prompt, the line, a note when a paste was cut, OK and Cancel.
std::optional<QString> askText(const QString& title, const QString& prompt, const QString& start,
                               int keep) {
    QDialog dlg;
    dlg.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dlg);
    auto* label = new QLabel(prompt, &dlg);
    auto* edit = new KeepingLineEdit(std::max<int>(keep, int(start.size())), &dlg);
    label->setBuddy(edit);
    auto* note = new QLabel(&dlg);
    note->setWordWrap(true);
    note->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(note);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QObject::connect(edit, &KeepingLineEdit::pasteCut, note, [note, edit](int kept) {
        note->setText(pasteCutNote(kept));
        note->show();
        // Read out as well: the line is where the user is.
        edit->setAccessibleDescription(note->text());
    });
    widenForRemark(edit);
    edit->setText(start);
    edit->selectAll();
    if (dlg.exec() != QDialog::Accepted) return std::nullopt;
    return edit->text();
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
    // A line edit would keep 32,767 characters and cut the rest without a word: a long remark
    // is offered whole, with room to type beyond it.
    return askText(title, prompt, start, int(std::min<qsizetype>(start.size() + kRoomBeyondStart, INT_MAX)));
}

std::optional<QString> QtPrompts::inputUpTo(const QString& title, const QString& prompt,
                                            const QString& start, int keep) {
    return askText(title, prompt, start, keep);
}

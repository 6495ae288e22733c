#include "ui/controls/keepingedit.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QToolTip>

#include <algorithm>

KeepingLineEdit::KeepingLineEdit(int keep, QWidget* parent) : QLineEdit(parent) {
    setMaxLength(keep);
}

void KeepingLineEdit::pasteKept() {
    if (isReadOnly()) return;
    const QString clip = QGuiApplication::clipboard()->text(QClipboard::Clipboard);
    qsizetype room = std::max<qsizetype>(0, maxLength() - (text().size() - selectedText().size()));
    if (clip.size() <= room) {
        if (!clip.isEmpty() || hasSelectedText()) insert(clip);
        return;
    }
    // Never half a character: a pair of surrogates stays whole or goes whole.
    if (room > 0 && clip.at(room - 1).isHighSurrogate()) --room;
    insert(clip.left(room));
    // Said where the text is; a box that has a place for it says it there as well.
    QToolTip::showText(mapToGlobal(QPoint(0, height())), pasteCutNote(maxLength()), this);
    emit pasteCut(maxLength());
}

void KeepingLineEdit::keyPressEvent(QKeyEvent* event) {
    if (event == QKeySequence::Paste && !isReadOnly()) {
        pasteKept();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void KeepingLineEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            disconnect(action, nullptr, this, nullptr);
            connect(action, &QAction::triggered, this, &KeepingLineEdit::pasteKept);
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void setKeepingEdit(QComboBox* box, int keep) {
    auto* edit = new KeepingLineEdit(keep, box);
    if (QLineEdit* old = box->lineEdit(); old != nullptr) {
        if (QCompleter* completer = old->completer()) {
            // Made by the box for its old edit, which the box deletes; its ties to the box stay.
            completer->setParent(edit);
            edit->setCompleter(completer);
        }
    }
    box->setLineEdit(edit);
}

QString pasteCutNote(int keep) {
    return QStringLiteral("De geplakte tekst is ingekort tot %1 tekens: meer houdt dit vak niet.")
        .arg(keep);
}

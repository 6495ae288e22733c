#include "ui/main/choicebox.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringList>

#include <algorithm>

#include "core/deck/deck.h"
#include "ui/controls/keepingedit.h"

ChoiceBox::ChoiceBox(const QFont& font, QWidget* parent) : QComboBox(parent) {
    setFont(font);
    setEditable(true);
    // A card's label is short: a paste of a whole text is cut at once, not searched for.
    setKeepingEdit(this, 200);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(18);
    // All labels in one insertion: three boxes of 72 items are filled at every start.
    static const QStringList labels(CardNames.begin() + 1, CardNames.end());
    addItems(labels);
    if (QCompleter* c = completer()) {
        c->setCompletionMode(QCompleter::InlineCompletion);
        c->setCaseSensitivity(Qt::CaseInsensitive);
    }
    connect(this, &QComboBox::editTextChanged, this, &ChoiceBox::onEditTextChanged);
}

int ChoiceBox::labelIndex() const { return findText(currentText(), Qt::MatchFixedString); }

void ChoiceBox::selectSilently(int index) {
    if (index < 0 || index >= count()) index = -1;
    const QSignalBlocker block(this);
    setCurrentIndex(index);
    // The index may already be the one asked for while the text says something else.
    const QString text = index >= 0 ? itemText(index) : QString();
    if (currentText() != text) setEditText(text);
    // A long label is wider than the box: show its number and first word.
    lineEdit()->setCursorPosition(0);
}

void ChoiceBox::selectWholeText() {
    // Selected from its end back to its start, so the cursor and the view stand at the start.
    const int length = static_cast<int>(lineEdit()->text().size());
    lineEdit()->setSelection(length, -length);
}

void ChoiceBox::showPopup() {
    // The list may be wider than the box, so that every label can be read whole.
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, view()->fontMetrics().horizontalAdvance(itemText(i)));
    const int extra = view()->verticalScrollBar()->sizeHint().width() + 4 * view()->frameWidth() + 12;
    view()->setMinimumWidth(widest + extra);
    QComboBox::showPopup();
}

void ChoiceBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        event->accept();
        emit focusStep(event->key() == Qt::Key_Left ? -1 : +1);
        return;
    }
    // A typed key changes the text twice (the typed text, then its completion); the card
    // follows the text as it stands after the key.
    ++keyDepth_;
    const bool outer = keyDepth_ == 1;
    if (outer) changedDuringKey_ = false;
    QComboBox::keyPressEvent(event);
    --keyDepth_;
    if (outer && changedDuringKey_) {
        changedDuringKey_ = false;
        finishEdit();
    }
}

void ChoiceBox::focusInEvent(QFocusEvent* event) {
    QComboBox::focusInEvent(event);
    // Entered with Tab, the whole text is selected with the cursor at its end.
    QLineEdit* edit = lineEdit();
    if (!edit->text().isEmpty() && edit->selectedText() == edit->text()) selectWholeText();
}

void ChoiceBox::focusOutEvent(QFocusEvent* event) {
    QComboBox::focusOutEvent(event);
    // Leaving the box shows the start of its text again. A passing pop-up or another
    // application taking the focus is no leaving: the typing goes on where it was.
    if (event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason)
        lineEdit()->setCursorPosition(0);
}

void ChoiceBox::onEditTextChanged() {
    if (keyDepth_ > 0) {
        changedDuringKey_ = true;
        return;
    }
    finishEdit();
}

void ChoiceBox::finishEdit() {
    // Keep the current index on the named label so that Up and Down step on from it. Only for
    // the exact spelling: the box then leaves the text, its cursor and selection alone.
    const int exact = findText(currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (exact >= 0 && exact != currentIndex()) {
        const QSignalBlocker block(this);
        setCurrentIndex(exact);
    }
    emit choiceEdited();
}

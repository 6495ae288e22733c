#pragma once
// A line edit that keeps at most maxLength() characters, and says so when a paste was cut.
// A paste of millions of characters is cut before the edit lays any of it out: a line edit
// lays out its whole text on every change, which for a million characters takes seconds.

#include <QLineEdit>

class KeepingLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KeepingLineEdit(int keep, QWidget* parent = nullptr);

    // Pastes the clipboard's text, cut to the room left (pasteCut when it was cut).
    void pasteKept();

signals:
    // A paste lost its tail: the edit keeps keep characters.
    void pasteCut(int keep);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

class QComboBox;
// Puts a keeping edit of keep characters into an editable box, in place of its own edit. The
// box's completer goes over to it: a new edit would otherwise get a second completer over the
// same items, which every start pays for three times.
void setKeepingEdit(QComboBox* box, int keep);

// What a box says when a paste into it was cut.
QString pasteCutNote(int keep);

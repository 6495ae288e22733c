#pragma once
// The help window: a fixed Dutch help text.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

class HelpWindow : public QWidget {
    Q_OBJECT
public:

    // The window's controls, for the program's wiring and the tests.
    QPlainTextEdit* helpText() const { return helpText_; }
    QPushButton* closeButton() const { return closeButton_; }
    // Opens centred over centreOver (the main window).
    explicit HelpWindow(const QWidget* centreOver, QWidget* parent = nullptr);
    // Shows the window without blocking, centred over the main window, or brings it to the
    // front when it is already open.
    void showHelp();

private:
    const QWidget* centreOver_;
    void closeClicked();

private:
    QPlainTextEdit* helpText_ = nullptr;
    QPushButton* closeButton_ = nullptr;  // "Sluiten"
};

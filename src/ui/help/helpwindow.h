#pragma once
// The help window: a fixed Dutch help text.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // Opens centred over centreOver (the main window).
    explicit HelpWindow(const QWidget* centreOver, QWidget* parent = nullptr);
    // Shows the window without blocking, centred over the main window, or brings it to the
    // front when it is already open.
    void ShowHelp();

    QPlainTextEdit* helpText;
    QPushButton* closeButton;  // "Sluiten"

private:
    const QWidget* centreOver_;
    void closeClicked();
};

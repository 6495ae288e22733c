#pragma once
// The help window: a fixed Dutch help text.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

class HelpWindow : public QWidget {
    Q_OBJECT
public:

    // The window's controls, for the program's wiring and the tests.
    QPlainTextEdit* helpText() const {
        fillText();
        return helpText_;
    }
    QPushButton* closeButton() const {
        ensureBuilt();
        return closeButton_;
    }
    // Opens centred over centreOver (the main window).
    explicit HelpWindow(const QWidget* centreOver, QWidget* parent = nullptr);
    // Shows the window without blocking, centred over the main window, or brings it to the
    // front when it is already open.
    void showHelp();

    // The controls are built when the window is first shown or used; the window itself (its
    // title and size) is there from the start.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    const QWidget* centreOver_;
    void closeClicked();
    void ensureBuilt() const;
    void buildControls();
    bool built_ = false;
    // Puts the help text in its box the first time the box is shown or used: laying out the
    // text costs the program's start more than the rest of this window.
    void fillText() const;
    mutable bool textFilled_ = false;

private:
    QPlainTextEdit* helpText_ = nullptr;
    QPushButton* closeButton_ = nullptr;  // "Sluiten"
};

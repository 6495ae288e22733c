#pragma once
// The help window: a fixed Dutch help text.

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

class THelpInfo : public QWidget {
    Q_OBJECT
public:
    explicit THelpInfo(QWidget* parent = nullptr);
    // Shows the window without blocking, centred over the main window, or brings it to the
    // front when it is already open.
    void ShowHelp();

    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;  // "Sluiten"

private:
    void BitBtn1Click();
};

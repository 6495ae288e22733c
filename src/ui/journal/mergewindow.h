#pragma once
// "Lijst samenvoegen": another journal (a sync tool's conflict copy, or a file the user picked)
// shown against the list before anything is joined. The lines only the other one has (added
// when ticked) and those only the list has (kept when ticked) are listed as the list shows
// them; a line this computer deleted itself is marked "hier gewist" and starts unticked.

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>

#include "core/journal/conflictmerge.h"

class MergeWindow : public QWidget {
    Q_OBJECT
public:
    explicit MergeWindow(QWidget* parent = nullptr);

    // Shows the offer (the window is then shown and raised by the caller).
    void setOffer(const MergeOffer& offer);
    const MergeOffer& offer() const { return offer_; }
    // For each of offer().lines whether it is ticked.
    QList<bool> keptLines() const;
    // The row of offer().lines[i] in the list.
    QListWidgetItem* itemOf(qsizetype i) const;

    QLabel* fileLabel() const { return fileLabel_; }
    QListWidget* linesList() const { return linesList_; }
    QPushButton* mergeButton() const { return mergeButton_; }
    QPushButton* cancelButton() const { return cancelButton_; }

signals:
    void mergeChosen();  // "Samenvoegen"
    void cancelled();    // "Annuleren", Escape or the window closed

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    MergeOffer offer_;
    QList<QListWidgetItem*> items_;
    bool answered_ = false;  // Samenvoegen pressed: the close that follows is no cancel
    QLabel* fileLabel_ = nullptr;
    QLabel* explanationLabel_ = nullptr;
    QListWidget* linesList_ = nullptr;
    QPushButton* mergeButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

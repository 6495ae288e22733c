#pragma once
// The list window: the saved spreads of the list file, filtered by kind, browsed and laid out.

#include <QCheckBox>
#include <QWidget>

class TVerleden : public QWidget {
    Q_OBJECT
public:
    explicit TVerleden(QWidget* parent = nullptr);

    QCheckBox* cbDrieK;   // "Toon 3-Legging"
    QCheckBox* cbVijfK;   // "Toon 5-Legging"
    QCheckBox* cbNegenK;  // "Toon 9-Legging"

    // Shows the window with all lines of the list file, the last line current.
    void ShowSavedList();
    // Reloads the list from the file, narrowed to the checked kinds.
    void FillSavedList();
    // Sets the three kind filters in the order three, five, nine; each change runs
    // FillSavedList. Callers then run FillSavedList once more themselves.
    void SetKinds(bool three, bool five, bool nine);
};

#pragma once
// The list window's find bar: "Zoek:" and a field, shown under the list while a search is open,
// and a line under them that tells what was found: for a word that is also a card's name, two
// boxes (each with its count) that choose whether the lines with the card, the lines with the
// word in their remark, or both are shown.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

#include "core/journal/linesearch.h"

class FindBar : public QWidget {
    Q_OBJECT
public:

    // The window's controls, for the program's wiring and the tests.
    QLabel* findLabel() const { return findLabel_; }
    QLineEdit* findField() const { return findField_; }
    // How many characters the find field keeps.
    static constexpr int kFindLength = 1000;
    QToolButton* closeButton() const { return closeButton_; }
    static constexpr int kHeight = 54;

    explicit FindBar(QWidget* parent);

    // Shows what a search found (nothing for no search).
    void showFound(const LineQuery& query, const SearchHits& hits, bool kindsShown);
    QLabel* statusLabel() const { return statusLabel_; }
    QCheckBox* cardBox() const { return cardBox_; }      // "K&aart …: n"
    QCheckBox* remarkBox() const { return remarkBox_; }  // "In &opmerking: n"

signals:
    // The user chose which parts of a search for both are shown.
    void partsChosen();

private:
    QLabel* statusLabel_;
    QCheckBox* cardBox_;
    QCheckBox* remarkBox_;

private:
    QLabel* findLabel_ = nullptr;  // "Zoek:"
    QLineEdit* findField_ = nullptr;  // what to look for
    QToolButton* closeButton_ = nullptr;  // closes the bar
};

#pragma once
// The main window's choice box: an editable list of the 72 card labels that completes typed
// text inline ("05" gives "05) Huis").

#include <QComboBox>

class QKeyEvent;

class ChoiceBox : public QComboBox {
    Q_OBJECT
public:
    // The font is the box's from the start: set later, it would lay out the box's text again.
    ChoiceBox(const QFont& font, QWidget* parent);

    // The list index of the label that the box's text names (case ignored), -1 for any other
    // text. The text decides: the box's current index lags behind typing.
    int labelIndex() const;

    // Selects list index 0..71, or nothing for any other index, showing that label (or no
    // text); emits nothing.
    void selectSilently(int index);

    // Selects the whole text, ready to be typed over, with its start in sight.
    void selectWholeText();

    void showPopup() override;

signals:
    // The user changed the box's text: once per key, after inline completion, or once per
    // change by the mouse.
    void choiceEdited();
    // Left (-1) or Right (+1) was pressed in the box.
    void focusStep(int direction);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onEditTextChanged();
    void finishEdit();

    int keyDepth_ = 0;
    bool changedDuringKey_ = false;
};

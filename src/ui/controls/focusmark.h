#pragma once
// The focus mark of every window: a ring of two pixels around the control with the keyboard
// focus, a dark line outside a light one, so that one of the two stands out (at least 4.5:1)
// on any background, light or dark, plain or a gradient. The style's own mark is a faint line
// in the highlight colour that vanishes on some of the windows' fixed backgrounds.

#include <QObject>
#include <QPointer>

#include <QFocusFrame>
class QWidget;

class FocusMarks : public QObject {
    Q_OBJECT
public:
    explicit FocusMarks(QObject* parent = nullptr);

    // The ring, for the tests: on the control that has the focus, if any.
    QFocusFrame* mark() const { return mark_; }

private:
    void follow(QWidget* now);

    QPointer<QFocusFrame> mark_;
};

inline constexpr int kFocusMarkWidth = 2;

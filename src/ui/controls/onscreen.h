#pragma once
// Keeps a window on the screen whenever it is shown (the rule is placeOnScreen).

class QWidget;

// Every time window is shown it is placed on the screen it stands on (placeOnScreen).
void keepOnScreen(QWidget* window);

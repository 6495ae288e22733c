#pragma once
class QApplication;
class QIcon;

// The windows' icon, in the sizes title bars and task bars use (32 and 64 pixels).
QIcon programIcon();

// Installs the toolkit's own Dutch texts (from the system's Qt translations); false when they
// are not installed, and the toolkit then speaks English.
bool installQtTranslations();

// Sets the program's name, creates the six windows, shows the main window and runs the event
// loop until the main window is closed.
int runProgram(QApplication& app);

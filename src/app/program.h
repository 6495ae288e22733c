#pragma once
class QApplication;

// Sets the program's name, creates the six windows, shows the main window and runs the event
// loop until the main window is closed.
int RunProgram(QApplication& app);

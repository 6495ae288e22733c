#pragma once
// The six windows of the program. They are created once at start, in this order, and live for
// the whole run, so windows refer to each other directly through these pointers.

class TForm1;     // main window (day spread)
class TVerleden;  // list of saved spreads
class THelpInfo;  // help
class TForm2;     // line of five
class TForm3;     // nine-card square and cross
class TForm4;     // three cards

extern TForm1* Form1;
extern TVerleden* Verleden;
extern THelpInfo* HelpInfo;
extern TForm2* Form2;
extern TForm3* Form3;
extern TForm4* Form4;

// Creates the six windows in the program's order, all hidden.
void CreateWindows();
// Destroys them again (the program's end, and between tests).
void DestroyWindows();

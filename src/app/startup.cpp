#include "app/windows.h"

#include "dayspread/dagkaart.h"
#include "help/info.h"
#include "savedlist/history.h"
#include "savedlist/journal.h"
#include "spreads/dag3.h"
#include "spreads/kruis9.h"
#include "spreads/lijn5.h"

TForm1* Form1 = nullptr;
TVerleden* Verleden = nullptr;
THelpInfo* HelpInfo = nullptr;
TForm2* Form2 = nullptr;
TForm3* Form3 = nullptr;
TForm4* Form4 = nullptr;

void CreateWindows() {
    // A new run: the backup on the disk is not yet one of its own.
    Journal().Start();
    Form1 = new TForm1();
    Verleden = new TVerleden();
    HelpInfo = new THelpInfo();
    Form2 = new TForm2();
    Form3 = new TForm3();
    Form4 = new TForm4();
}

void DestroyWindows() {
    // Reverse order; the pointers are cleared first so that no handler reaches a dead window.
    TForm4* f4 = Form4;
    TForm3* f3 = Form3;
    TForm2* f2 = Form2;
    THelpInfo* help = HelpInfo;
    TVerleden* list = Verleden;
    TForm1* f1 = Form1;
    Form4 = nullptr;
    Form3 = nullptr;
    Form2 = nullptr;
    HelpInfo = nullptr;
    Verleden = nullptr;
    Form1 = nullptr;
    delete f4;
    delete f3;
    delete f2;
    delete help;
    delete list;
    delete f1;
}

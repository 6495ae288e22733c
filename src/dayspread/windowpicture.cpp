#include "dayspread/windowpicture.h"

bool CopyWindowPicture(QWidget*, int, int) { return false; }
void CopyMainWindowPicture(TForm1*) {}

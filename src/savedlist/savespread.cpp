#include "savedlist/savespread.h"

void SaveSpread() {}
QString SaveField(const QString& text) { return text.rightJustified(2, QLatin1Char('0')); }
bool RefuseSavedSpread() { return false; }

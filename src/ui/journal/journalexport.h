#pragma once
// The list window's lines on paper, as PDF and as CSV for a spreadsheet: "Afdrukken…" (Ctrl+P),
// "Opslaan als PDF…" and "Exporteren als CSV…" (Ctrl+E), as actions of the window. They take
// the lines as the list shows them (kinds and search applied) and never change the list file.

class CardStatsWindow;
class JournalWindow;

void addJournalExport(JournalWindow* window);

// "Afdrukken…" (Ctrl+P) and "Opslaan als PDF…" of "Kaartstatistiek": the figures it shows, and
// which lines of the list they are of.
void addStatsPrint(CardStatsWindow* stats, JournalWindow* list);

/*
 * Holds the table of the program's keys and answers questions from it. Each row joins a key text,
 * a window name and an action; keyFor searches the rows for one action's key, keyHelpLines turns
 * each row into a line of help, and allKeyNames takes the key texts apart into single keys. All
 * three read the same list through programKeys(), so a changed row shows in each of them.
 */
#include "core/help/programkeys.h"

#include <QSet>

namespace {

// The windows by the names the help text gives them.
const QString kCardWindows = QStringLiteral("kaartvensters");
// keyFor compares window names as whole strings, so a caller has to pass exactly this spelling.
// The table copies these names when it is built; programKeys() must therefore not be called before
// they are constructed, for instance from the initialisation of a global in another source file.
const QString kList = QStringLiteral("Lijst");
const QString kFind = QStringLiteral("Zoek-vak");
const QString kStats = QStringLiteral("Kaartstatistiek");
const QString kNine = QStringLiteral("9-kaart");
const QString kPreview = QStringLiteral("Afdrukvoorbeeld");

}  // namespace

// The list is built at the first call and kept until the program ends, so the reference stays
// valid and callers can hold on to it. The order of the rows is also the order of the help lines
// and of the key names. One key may stand in several rows, because its action depends on the
// window: "Alt+K" copies the text in one and the list in another.
const QList<ProgramKey>& programKeys() {
    static const QList<ProgramKey> keys = {
        {QStringLiteral("Alt+R"), kCardWindows, QStringLiteral("Rnd: kaarten trekken")},
        {QStringLiteral("Alt+K"), kCardWindows, QStringLiteral("Kopieer de tekst")},
        {QStringLiteral("Alt+A"), kCardWindows, QStringLiteral("* kopieer de afbeelding")},
        {QStringLiteral("Alt+X"), QStringLiteral("3-, 5-, 9-kaart"), QStringLiteral("X: wis de kaarten")},
        {QStringLiteral("F1"), QStringLiteral("Basis, 5-, 9-kaart"), QStringLiteral("? de help")},
        {QStringLiteral("Ctrl+P"), kCardWindows, QStringLiteral("Afdrukken")},
        {QStringLiteral("Home"), kCardWindows, QStringLiteral("naar het Basisvenster")},
        {QStringLiteral("End"), kCardWindows, QStringLiteral("open de Lijst")},
        {QStringLiteral("Esc"), kCardWindows, QStringLiteral("stop het programma")},
        {QStringLiteral("Return"), QStringLiteral("Basis"), QStringLiteral("open de Lijn van 5")},
        {QStringLiteral("Del"), QStringLiteral("5-, 9-kaart"), QStringLiteral("wis alles")},
        {QStringLiteral("Alt+L"), kNine, QStringLiteral("Kruislegging aan of uit")},
        {QStringLiteral("Alt+H"), kNine, QStringLiteral("Hoeken uittellen")},
        {QStringLiteral("Alt+T"), kNine, QStringLiteral("naar de Thema Kaart")},
        {QStringLiteral("Up, Down"), kList, QStringLiteral("blader en leg de legging")},
        {QStringLiteral("Return"), kList, QStringLiteral("Kies Legging")},
        {QStringLiteral("Alt+L"), kList, QStringLiteral("naar de lijst")},
        {QStringLiteral("Alt+K"), kList, QStringLiteral("Kopieer Lijst")},
        {QStringLiteral("Alt+W"), kList, QStringLiteral("Wis Lijst")},
        {QStringLiteral("Alt+E"), kList, QStringLiteral("Wis Selectie")},
        {QStringLiteral("Alt+S"), kList, QStringLiteral("Sluit")},
        {QStringLiteral("Ctrl+F"), kList, QStringLiteral("Zoeken")},
        {QStringLiteral("Ctrl+I"), kList, QStringLiteral("Kaartstatistiek")},
        {QStringLiteral("Ctrl+P"), kList, QStringLiteral("Afdrukken")},
        {QStringLiteral("Ctrl+E"), kList, QStringLiteral("Exporteren als CSV")},
        {QStringLiteral("Esc"), kList, QStringLiteral("sluit het venster")},
        {QStringLiteral("Up, Down, PgUp, PgDown, Home, End"), kFind,
         QStringLiteral("kies een regel")},
        {QStringLiteral("Return"), kFind, QStringLiteral("leg de gekozen regel")},
        {QStringLiteral("Alt+A, Alt+O"), kFind, QStringLiteral("alleen kaart, alleen opmerking")},
        {QStringLiteral("Esc"), kFind, QStringLiteral("sluit het zoeken")},
        {QStringLiteral("Alt+P"), kStats, QStringLiteral("Periode")},
        {QStringLiteral("Alt+A"), kStats, QStringLiteral("Kaart kiezen")},
        {QStringLiteral("Alt+K"), kStats, QStringLiteral("Kopieer")},
        {QStringLiteral("Alt+S"), kStats, QStringLiteral("Sluit")},
        {QStringLiteral("Ctrl+P"), kStats, QStringLiteral("Afdrukken")},
        {QStringLiteral("Ctrl+P"), kPreview, QStringLiteral("Afdrukken")},
        {QStringLiteral("Ctrl+S"), kPreview, QStringLiteral("Opslaan als PDF")},
        {QStringLiteral("Ctrl+U"), kPreview, QStringLiteral("Pagina-instelling")},
        {QStringLiteral("PgUp, PgDown"), kPreview, QStringLiteral("vorige, volgende pagina")},
        {QStringLiteral("Ctrl+Home, Ctrl+End"), kPreview, QStringLiteral("eerste, laatste pagina")},
        {QStringLiteral("Ctrl++, Ctrl+-"), kPreview, QStringLiteral("in- en uitzoomen")},
        {QStringLiteral("Ctrl+Shift+P, Ctrl+Shift+L"), kPreview, QStringLiteral("staand, liggend")},
    };
    return keys;
}

// Gives the first row in which both texts match exactly. A group name is not taken apart: "Lijst"
// with "Afdrukken" gives "Ctrl+P", but "9-kaart" with "Afdrukken" gives "", as that row is filed
// under "kaartvensters".
QString keyFor(const QString& where, const QString& action) {
    for (const ProgramKey& k : programKeys()) {
        // A row with several keys gives them all in one string, such as "Alt+A, Alt+O"; a caller
        // that needs a single key has to split it.
        if (k.where == where && k.action == action) return k.keys;
    }
    return {};
}

// The heading and the rows start with one space, as the content lines of the help text do.
QStringList keyHelpLines() {
    QStringList lines{QStringLiteral(" ALLE TOETSEN (VENSTER: TOETS  WAT ZE DOET)")};
    for (const ProgramKey& k : programKeys()) {
        // The three texts are filled in by one call, so a percent sign inside one of them would
        // not be taken for a place to fill. A row becomes, for example, " Lijst: Ctrl+F  Zoeken".
        lines << QStringLiteral(" %1: %2  %3").arg(k.where, k.keys, k.action);
    }
    return lines;
}

// Names come out in the order in which the table first mentions them. The set only serves to spot
// repeats, as it keeps no order itself: "Ctrl+P" stands in four rows and is listed once.
QStringList allKeyNames() {
    QStringList names;
    QSet<QString> seen;
    for (const ProgramKey& k : programKeys()) {
        // The separator is a comma with a space, so rows must be written that way. "Ctrl++,
        // Ctrl+-" gives "Ctrl++" and "Ctrl+-"; without the space the text would stay one name.
        for (const QString& key : k.keys.split(QStringLiteral(", "))) {
            if (!seen.contains(key)) {
                seen.insert(key);
                names << key;
            }
        }
    }
    return names;
}

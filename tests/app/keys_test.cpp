// Every key the windows answer stands in the program's one table of keys, and the help text,
// the tool tips, the keys a screen reader announces and both man pages name the same keys.

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSet>
#include <QShortcut>
#include <QTest>

#include "core/help/helptext.h"
#include "core/help/programkeys.h"
#include "core/journal/listfile.h"
#include "support/program.h"
#include "support/testsupport.h"
#include "ui/journal/cardstatswindow.h"
#include "ui/journal/findbar.h"
#include "ui/journal/journalwindow.h"
#include "ui/main/mainwindow.h"

namespace {

// The keys a man page's key section names: the ".B" line of each entry.
QSet<QString> manPageKeys(const QString& file, const QString& section) {
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    QSet<QString> keys;
    bool inside = false;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(QStringLiteral(".SH "))) inside = lines[i] == section;
        if (inside && lines[i] == QStringLiteral(".TP") && i + 1 < lines.size() &&
            lines[i + 1].startsWith(QStringLiteral(".B "))) {
            QString entry = lines[i + 1].mid(3);
            entry.replace(QStringLiteral("\\-"), QStringLiteral("-"));
            for (const QString& k : entry.split(QStringLiteral(", "))) keys.insert(k);
        }
    }
    return keys;
}

QString portable(const QKeySequence& key) { return key.toString(QKeySequence::PortableText); }

class KeysTest : public ProgramTest {};

TEST_F(KeysTest, TheWindowsTheHelpAndTheManPagesNameTheSameKeys) {
    const QStringList names = allKeyNames();
    const QSet<QString> table(names.begin(), names.end());

    // The man pages, Dutch and English: exactly the table's keys.
    EXPECT_EQ(manPageKeys(QStringLiteral(ZIRNA_SOURCE_DIR "/data/zirnacards.6"),
                          QStringLiteral(".SH TOETSEN")),
              table);
    EXPECT_EQ(manPageKeys(QStringLiteral(ZIRNA_SOURCE_DIR "/data/zirnacards.en.6"),
                          QStringLiteral(".SH KEYS")),
              table);
    // The help text: every key, each entry in its own line.
    const QStringList help = helpTextLines();
    for (const ProgramKey& k : programKeys()) {
        EXPECT_TRUE(help.contains(QStringLiteral(" %1: %2  %3").arg(k.where, k.keys, k.action)))
            << k.keys.toStdString();
    }

    // The windows, each with what it shows only at times: the find bar with both its boxes,
    // the card statistics.
    WriteFileBytes(kListFileName, "01.jan.24 (geld) / 15 02 03\r\n");
    ShowEveryWindow();
    journalWindow()->openFind();
    QTest::keyClicks(journalWindow()->findBar()->findField(), QStringLiteral("geld"));
    journalWindow()->showStatistics();
    QSet<QString> found;
    QList<QWidget*> windows = {mainWindow(),        journalWindow(),   helpWindow(),
                               lineOfFiveWindow(), nineCardWindow(), threeCardWindow(),
                               journalWindow()->statistics()};
    for (QWidget* window : windows) {
        for (QAction* action : window->actions()) {
            for (const QKeySequence& key : action->shortcuts()) found.insert(portable(key));
        }
        for (QShortcut* shortcut : window->findChildren<QShortcut*>()) found.insert(portable(shortcut->key()));
        for (QLabel* label : window->findChildren<QLabel*>()) {
            const QKeySequence key = QKeySequence::mnemonic(label->text());
            if (label->buddy() != nullptr && !key.isEmpty()) found.insert(portable(key));
        }
        for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
            const QKeySequence key = button->shortcut();
            if (key.isEmpty()) continue;
            found.insert(portable(key));
            SCOPED_TRACE(button->accessibleName().toStdString() + " " + portable(key).toStdString());
            // A screen reader hears the key; a mouse user reads it in the tool tip (a word of
            // the button's caption with its letter underlined needs no tip).
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(a, nullptr);
            ASSERT_NE(a->actionInterface(), nullptr);
            EXPECT_TRUE(a->actionInterface()
                            ->keyBindingsForAction(QAccessibleActionInterface::pressAction())
                            .contains(key.toString()));
            if (!button->text().contains(QLatin1Char('&'))) {
                EXPECT_TRUE(button->toolTip().contains(key.toString(QKeySequence::NativeText)));
            }
        }
    }
    // Every key with a modifier or a function key that a window answers is in the table, and
    // every such key of the table is answered (the preview's are its module's own, tested
    // with it).
    for (const QString& key : found) EXPECT_TRUE(table.contains(key)) << key.toStdString();
    const QSet<QString> previewOnly = {"Ctrl+S",    "Ctrl+U",       "Ctrl++",      "Ctrl+-",
                                       "Ctrl+Home", "Ctrl+End", "Ctrl+Shift+P", "Ctrl+Shift+L"};
    for (const QString& key : table) {
        const bool chord = key.contains(QLatin1Char('+')) || key.startsWith(QLatin1Char('F'));
        if (chord && !previewOnly.contains(key)) {
            EXPECT_TRUE(found.contains(key)) << key.toStdString();
        }
    }
    // The button the issue was found on: "Rnd" has its Alt+R for a screen reader.
    QAccessibleInterface* rnd = QAccessible::queryAccessibleInterface(mainWindow()->randomButton());
    EXPECT_EQ(rnd->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
              QStringList{QStringLiteral("Alt+R")});
}

}  // namespace

namespace {

// A caption as a voice command says it: without the key's "&" and leading signs ("<< Lijn").
QString spoken(QString caption) {
    caption.remove(QLatin1Char('&'));
    while (!caption.isEmpty() && !caption.front().isLetterOrNumber()) caption.remove(0, 1);
    return caption;
}

class AccessibleTest : public ProgramTest {};

// What a screen reader finds in every window: windows with a window's role, names that begin
// with the caption the user sees, decorative frames named, choice boxes named by their label
// with the card as value, list lines without the marks that only steer drawing.
TEST_F(AccessibleTest, RolesNamesAndValues) {
    WriteFileBytes(kListFileName, QStringLiteral("01.jan.24 (\u05e9\u05dc\u05d5\u05dd 12) / 15 02 03\r\n").toUtf8());
    ShowEveryWindow();
    journalWindow()->showStatistics();
    const QList<QWidget*> windows = {mainWindow(),        journalWindow(),   helpWindow(),
                                     lineOfFiveWindow(), nineCardWindow(), threeCardWindow(),
                                     journalWindow()->statistics()};
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        const QAccessible::Role role = QAccessible::queryAccessibleInterface(window)->role();
        EXPECT_TRUE(role == QAccessible::Window || role == QAccessible::Dialog) << role;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(window)) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            if (a == nullptr) continue;
            const QString name = a->text(QAccessible::Name);
            if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                const QString caption = spoken(button->text());
                if (caption.contains(QRegularExpression(QStringLiteral("\\p{L}")))) {
                    EXPECT_TRUE(spoken(name).startsWith(caption))
                        << "\"" << name.toStdString() << "\" for \"" << button->text().toStdString() << "\"";
                }
            }
            if (QLatin1String(w->metaObject()->className()) == QLatin1String("QFrame")) {
                EXPECT_FALSE(name.isEmpty()) << "an unnamed frame at " << w->x() << "," << w->y();
            }
        }
    }
    for (int i = 1; i <= 3; ++i) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(mainWindow()->choiceBox(i));
        EXPECT_EQ(box->role(), QAccessible::ComboBox);
        EXPECT_EQ(box->text(QAccessible::Name), QStringLiteral("Kaartkeuze %1").arg(i));
        EXPECT_EQ(box->text(QAccessible::Value), mainWindow()->choiceBox(i)->currentText());
        EXPECT_TRUE(box->text(QAccessible::Value).contains(QLatin1Char(')')));
    }
    // The list line of a right-to-left remark: drawn with its isolating marks, read without.
    const QModelIndex line = journalWindow()->listView()->model()->index(0, 0);
    const QString read = line.data(Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(read.contains(QStringLiteral("\u05e9\u05dc\u05d5\u05dd"))) << read.toStdString();
    for (const QChar c : read) {
        EXPECT_FALSE(c.category() == QChar::Other_Format) << QString::number(c.unicode(), 16).toStdString();
    }
}

}  // namespace

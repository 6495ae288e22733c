// The toolkit's own texts in Dutch: standard buttons, the edit boxes' menu and file errors.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QTimer>
#include <memory>

#include "app/program.h"
#include "app/qtprompts.h"
#include "support/testsupport.h"

namespace {

TEST(QtTexts, DutchWhateverTheSystemLanguage) {
    // Qt looks these texts up as the widgets and errors are made, so the translators go in first;
    // without them every comparison below would fail, hence the stop.
    ASSERT_TRUE(installQtTranslations()) << "the system's Qt translations (qtbase_nl) are missing";
    QtPrompts prompts;

    QStringList questionButtons;
    // confirm() blocks in the dialog's own event loop, so the timer is queued before the call and
    // fires inside that loop. Its reject() is what lets confirm() return.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (QPushButton* b : box->findChildren<QPushButton*>()) questionButtons << b->text();
        qobject_cast<QDialog*>(box)->reject();
    });
    EXPECT_FALSE(prompts.confirm(QStringLiteral("Lijst"), QStringLiteral("Wissen?"),
                                 Prompts::Icon::Question));
    // Sorted, so that the check does not hang on the order in which the dialog creates its
    // buttons.
    questionButtons.sort();
    EXPECT_EQ(questionButtons, QStringList({QStringLiteral("Annuleren"), QStringLiteral("OK")}));

    QStringList inputButtons;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        for (QPushButton* b : box->findChildren<QPushButton*>()) inputButtons << b->text();
        qobject_cast<QDialog*>(box)->reject();
    });
    // A cancelled box answers nullopt, which differs from an accepted empty text.
    EXPECT_EQ(prompts.input(QStringLiteral("Bewaar"), QStringLiteral("Opmerking:"), QString()),
              std::nullopt);
    inputButtons.sort();
    EXPECT_EQ(inputButtons, QStringList({QStringLiteral("Annuleren"), QStringLiteral("OK")}));

    // The right-click menu of an edit box.
    QLineEdit edit(QStringLiteral("tekst"));
    // The caller owns this menu; declared after edit, it is destroyed before it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    // A text may carry its shortcut after a tab; only the part before it is compared, in menu
    // order.
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) items << a->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_EQ(items, QStringList({"&Ongedaan maken", "Opnie&uw", "Kni&ppen", "&Kopiëren",
                                  "P&lakken", "Verwijderen", "Alles selecteren"}));

    // A file error reason shown inside a Dutch message.
    QDir().mkdir(QStringLiteral("map"));
    // The name belongs to a directory, so open() fails and leaves the translated reason in
    // errorString().
    QSaveFile file(QStringLiteral("map"));
    EXPECT_FALSE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.errorString(), QStringLiteral("Bestandsnaam wijst naar een map"));
}

}  // namespace

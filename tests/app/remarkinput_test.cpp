// The program's own input box for a remark: a whole remark is in sight while it is edited.

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLabel>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <cstdio>

#include "app/qtprompts.h"
#include "ui/controls/keepingedit.h"
#include "core/journal/savedline.h"
#include "support/testsupport.h"

namespace {

TEST(RemarkInput, ShowsARemarkOfNinetyCharactersWhole) {
    const QString remarks[] = {
        // A question as users write them, and the labels the main window offers as remark.
        QStringLiteral("Wat brengt de nieuwe baan mij dit jaar, en hoe ga ik om met de "
                       "verhuizing naar Amersfoort?"),
        QStringLiteral("47) Ontvankelijkheid, 71) Onduidelijkheid, 06) Afhankelijkheid: wat "
                       "betekent dit voor mij?"),
    };
    for (const QString& remark : remarks) {
        ASSERT_EQ(cutRemark(remark), remark) << "a remark the save keeps whole";
        ASSERT_EQ(remark.size(), 90);
        bool seen = false;
        AnswerNextModal([&](QWidget* dialog) {
            seen = true;
            auto* edit = dialog->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), remark);
            // The text does not scroll when the cursor goes from its start to its end.
            edit->setCursorPosition(0);
            edit->grab();  // a line edit scrolls its text when it is painted
            const int start = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            edit->setCursorPosition(int(remark.size()));
            edit->grab();
            const int end = edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
            const int advance = QFontMetrics(edit->font()).horizontalAdvance(remark);
            EXPECT_NEAR(end - start, advance, 2) << remark.toStdString();
            EXPECT_LE(dialog->frameGeometry().width(),
                      dialog->screen()->availableGeometry().width());
            static_cast<QDialog*>(dialog)->reject();
        });
        QtPrompts prompts;
        EXPECT_FALSE(prompts.input(QStringLiteral("Bewerk Selectie:"),
                                   QStringLiteral("Max. Ongeveer 90 tekens."), remark));
        EXPECT_TRUE(seen);
    }
}

// A remark longer than a line edit holds by default (written by another tool) is offered
// whole, and what is typed at its end is kept.
TEST(RemarkInput, ALongRemarkIsEditedWhole) {
    const QString remark = QString(40000, QLatin1Char('a')) + QStringLiteral("eind");
    bool seen = false;
    AnswerNextModal([&](QWidget* dialog) {
        seen = true;
        auto* edit = dialog->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), remark);
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("xyz"));
        static_cast<QDialog*>(dialog)->accept();
    });
    QtPrompts prompts;
    const std::optional<QString> answer = prompts.input(
        QStringLiteral("Bewerk Selectie:"), QStringLiteral("Max. Ongeveer 90 tekens."), remark);
    EXPECT_TRUE(seen);
    ASSERT_TRUE(answer);
    EXPECT_EQ(*answer, remark + QStringLiteral("xyz"));
}

// Ctrl+A, Ctrl+V with a huge text on the clipboard: the box cuts the paste at once to what
// it keeps and says so, and answers the next key at once. (The save box took minutes for two
// million characters.) The box for editing keeps a long remark whole and room beyond it.
TEST(RemarkInput, AHugePasteIsCutAtOnce) {
    const QString remark = QString(40000, QLatin1Char('r'));
    const struct {
        const char* what;
        qsizetype pasted;
        QString start;
        int keep;  // 0: the editing box
        qsizetype kept;
    } cases[] = {
        {"save box", 2000000, QStringLiteral("Kaart 1, kaart 2"), kRemarkLength, kRemarkLength},
        {"editing box, a long remark", 5000000, remark, 0, remark.size() + 32767},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QString text(c.pasted, QLatin1Char('p'));
        text[0] = QLatin1Char('b');
        QGuiApplication::clipboard()->setText(text);
        bool seen = false;
        qint64 ms = -1;
        AnswerNextModal([&](QWidget* dialog) {
            seen = true;
            auto* edit = dialog->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            EXPECT_EQ(edit->text(), c.start) << "the remark is offered whole";
            QElapsedTimer timer;
            timer.start();
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_X);
            edit->grab();  // drawn as well
            QApplication::processEvents();
            ms = timer.elapsed();
            EXPECT_EQ(edit->text().size(), c.kept);
            EXPECT_TRUE(edit->text().startsWith(QLatin1Char('b')));
            bool said = false;
            for (QLabel* label : dialog->findChildren<QLabel*>()) {
                said = said || (label->isVisible() && label->text() == pasteCutNote(int(c.kept)));
            }
            EXPECT_TRUE(said) << "the box does not say that the paste was cut";
            static_cast<QDialog*>(dialog)->accept();
        });
        QtPrompts prompts;
        const std::optional<QString> answer =
            c.keep > 0 ? prompts.inputUpTo(QStringLiteral("Bewaren in ZirnaCards.txt?"),
                                           QStringLiteral("Omschrijving: Max 90 tekens."), c.start, c.keep)
                       : prompts.input(QStringLiteral("Bewerk Selectie:"),
                                       QStringLiteral("Max. Ongeveer 90 tekens."), c.start);
        EXPECT_TRUE(seen);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->size(), c.kept);
        std::printf("%s: %lld characters pasted, answered after %lld ms\n", c.what,
                    static_cast<long long>(c.pasted), static_cast<long long>(ms));
        // A generous bound (sanitizer builds are slower); the program answers in milliseconds.
        EXPECT_LT(ms, 5000);
    }
    QGuiApplication::clipboard()->clear();
}

}  // namespace

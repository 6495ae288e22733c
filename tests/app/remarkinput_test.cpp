// The program's own input box for a remark: a whole remark is in sight while it is edited.

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include "app/qtprompts.h"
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

}  // namespace

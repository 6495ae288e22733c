// Every caption of the six windows fits its fixed box with the fonts actually used, and every
// control that carries a card label fits the widest card label.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "core/deck/deck.h"
#include "support/program.h"
#include "support/testsupport.h"
#include "ui/controls/look.h"
#include "ui/help/helpwindow.h"
#include "ui/journal/journalwindow.h"
#include "ui/main/mainwindow.h"
#include "ui/spreads/lineoffivewindow.h"
#include "ui/spreads/ninecardwindow.h"
#include "ui/spreads/threecardwindow.h"

namespace {

struct Misfit {
    QString window, control, text;
    int need, have;
};

// Labels whose width follows their text: their room ends at the next visible control to their
// right on their row, or at the window's edge.
bool grows(const QWidget* w) {
    return w == mainWindow()->magicCardLabel() || w == journalWindow()->countLabel() ||
           w == journalWindow()->lineLabel();
}

int RoomToTheRight(const QWidget* w) {
    const QRect me = w->geometry();
    int limit = w->parentWidget()->width();
    for (const QObject* o : w->parentWidget()->children()) {
        const auto* s = qobject_cast<const QWidget*>(o);
        if (s == nullptr || s == w || s->isHidden()) continue;
        const QRect g = s->geometry();
        if (g.left() > me.left() && g.top() <= me.bottom() && g.bottom() >= me.top())
            limit = std::min(limit, g.left());
    }
    return limit - me.left();
}

// The width the text needs inside the control, and the width the control has for it.
std::pair<int, int> Widths(QWidget* w, const QString& text) {
    const QFontMetrics fm(w->font());
    const int textWidth = fm.horizontalAdvance(text);
    if (auto* cb = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(cb);
        const int indicator = cb->style()->pixelMetric(QStyle::PM_IndicatorWidth, &opt, cb);
        const int spacing = cb->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &opt, cb);
        return {textWidth + indicator + spacing, cb->width()};
    }
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        const int icon = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
        return {textWidth + icon + 4, w->width()};  // a 2 px frame
    }
    auto* label = qobject_cast<QLabel*>(w);
    const int margins = label ? 2 * label->margin() + label->contentsMargins().left() +
                                    label->contentsMargins().right()
                              : 0;
    if (grows(w)) return {textWidth + margins, std::min(w->width(), RoomToTheRight(w))};
    return {textWidth + margins, w->width()};
}

bool IsCardLabel(const QString& text) {
    if (text == CardNames[0]) return true;
    for (int n = 1; n <= kCardCount; ++n)
        if (text == CardNames[n] || text == QStringLiteral("MC: ") + CardNames[n]) return true;
    return false;
}

QString WidestCardLabel(const QFont& font, const QString& prefix) {
    const QFontMetrics fm(font);
    QString widest;
    for (int n = 1; n <= kCardCount; ++n)
        if (fm.horizontalAdvance(prefix + CardNames[n]) > fm.horizontalAdvance(widest))
            widest = prefix + CardNames[n];
    return widest;
}

QString caption(QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
    if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap() && l->pixmap().cacheKey() == 0)
        text = l->text();
    return text.remove(QLatin1Char('&'));
}

// The width of the ink the text leaves when drawn with font.
int InkWidth(const QFont& font, const QString& text) {
    const QFontMetrics fm(font);
    QImage img(fm.horizontalAdvance(text) * 2 + 40, fm.height() * 2, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(20, fm.ascent() + 4, text);
    p.end();
    int left = img.width(), right = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 200) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right < left ? 0 : right - left + 1;
}

class FontsFit : public ProgramTest {
protected:
    static QList<QWidget*> Windows() {
        return {mainWindow(),       journalWindow(),  helpWindow(),
                lineOfFiveWindow(), nineCardWindow(), threeCardWindow()};
    }

    // A journal long enough for four-digit counts, and the four card windows shown in turn so
    // that every card label holds a card; then the list and the help.
    void OpenEveryWindow() {
        QByteArray journal;
        for (int i = 0; i < 400; ++i) {
            journal += "14.feb.24 (01) Begin, 05) Huis, 72) Optimisme) / 01 05 72\r\n";
            journal += "15.feb.24 *(mijn vraag) / 05 12 40 17 52\r\n";
            journal += "16.feb.24 #(9-Kaart) / 25 17 69 05 12 40 02 52 05\r\n";
        }
        WriteFileBytes(QStringLiteral("ZirnaCards.txt"), journal);
        ShowEveryWindow();
        Render();
    }

    // Labels are fitted before they are painted.
    void Render() {
        for (QWidget* window : Windows()) window->grab();
    }

    void Check(QWidget* window, QWidget* w, const QString& text) {
        ++checked_;
        const auto [need, have] = Widths(w, text);
        if (need > have) {
            const QString name = w->objectName().isEmpty()
                                     ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
            misfits_.push_back({window->windowTitle(), name, text, need, have});
        }
    }

    void Report() {
        for (const Misfit& m : misfits_)
            ADD_FAILURE() << m.window.toStdString() << " / " << m.control.toStdString() << ": \""
                          << m.text.toStdString() << "\" needs " << m.need << " px, has " << m.have;
    }

    std::vector<Misfit> misfits_;
    int checked_ = 0;
};

TEST_F(FontsFit, TheLayoutFontIsInstalled) {
    // Other fonts have other widths: the checks below would measure something else.
    for (bool bold : {false, true})
        EXPECT_EQ(QFontInfo(uiFont(12, bold)).family(), QString::fromLatin1(kUiFontFamily));
}

TEST_F(FontsFit, EveryCaptionFitsItsControl) {
    OpenEveryWindow();
    for (QWidget* window : Windows()) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QString text = caption(w);
            if (text.isEmpty()) continue;
            Check(window, w, text);
            auto* label = qobject_cast<QLabel*>(w);
            if (label == nullptr || !IsCardLabel(text)) continue;
            // The widest card label, put in and painted, then the label's own text back.
            const QFont before = label->font();
            const QString prefix = text.startsWith(QStringLiteral("MC: ")) ? QStringLiteral("MC: ") : QString();
            label->setText(WidestCardLabel(before, prefix));
            label->grab();
            Check(window, w, label->text());
            label->setText(text);
            label->grab();
            EXPECT_EQ(label->font(), before) << "a short label is set at full width again";
        }
    }
    EXPECT_GT(checked_, 80);
    Report();
}

TEST_F(FontsFit, TheListCountsFitBesideEachOther) {
    OpenEveryWindow();
    // Every state of the count and line labels: whole list, all kinds (the line number shown
    // beside the count), one kind, none.
    const struct {
        bool three, five, nine;
    } states[] = {{true, true, true}, {false, false, true}, {false, false, false}};
    Check(journalWindow(), journalWindow()->countLabel(), journalWindow()->countLabel()->text());
    Check(journalWindow(), journalWindow()->lineLabel(), journalWindow()->lineLabel()->text());
    for (const auto& s : states) {
        journalWindow()->setKinds(s.three, s.five, s.nine);
        journalWindow()->fillSavedList();
        journalWindow()->grab();
        Check(journalWindow(), journalWindow()->countLabel(), journalWindow()->countLabel()->text());
        if (!journalWindow()->lineLabel()->isHidden())
            Check(journalWindow(), journalWindow()->lineLabel(), journalWindow()->lineLabel()->text());
    }
    EXPECT_EQ(journalWindow()->countLabel()->text(), "Aantal Vragen: 1200 (Verborgen)");
    Report();
}

TEST_F(FontsFit, NarrowedCaptionsAreDrawnNarrow) {
    // Narrowing must reach the drawing, not only the measuring.
    OpenEveryWindow();
    int narrowed = 0;
    for (QWidget* window : Windows()) {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            const QString text = caption(w);
            const int stretch = w->font().stretch();
            if (text.isEmpty() || stretch == QFont::AnyStretch || stretch == 100) continue;
            ++narrowed;
            QFont full = w->font();
            full.setStretch(100);
            const int ink = InkWidth(w->font(), text);
            EXPECT_LE(ink, QFontMetrics(w->font()).horizontalAdvance(text) + 1) << text.toStdString();
            EXPECT_LT(ink, InkWidth(full, text)) << text.toStdString();
        }
    }
    EXPECT_GT(narrowed, 0);  // "Rnd K1+K3" at least
}

}  // namespace

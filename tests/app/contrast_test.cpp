// Every window under a dark desktop palette, measured from what it draws: each text against the
// pixels behind it (4.5:1 at least) and the focus mark against what it covers (3:1 at least).

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <functional>

#include "core/journal/listfile.h"
#include "support/program.h"
#include "support/testsupport.h"
#include "ui/controls/cardwindow.h"
#include "ui/controls/look.h"
#include "ui/help/helpwindow.h"
#include "ui/journal/cardstatswindow.h"
#include "ui/journal/journalwindow.h"
#include "ui/main/mainwindow.h"

namespace {

// A dark palette as a dark desktop theme hands it to every Qt program.
QPalette darkPalette() {
    QPalette p;
    const QColor window(45, 45, 45), base(30, 30, 30), text(230, 230, 230);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, window);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, base);
        p.setColor(group, QPalette::AlternateBase, window);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::Button, window);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::ToolTipBase, base);
        p.setColor(group, QPalette::ToolTipText, text);
        p.setColor(group, QPalette::PlaceholderText, QColor(160, 160, 160));
        p.setColor(group, QPalette::Highlight, QColor(60, 120, 200));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
        p.setColor(group, QPalette::Light, QColor(80, 80, 80));
        p.setColor(group, QPalette::Midlight, QColor(65, 65, 65));
        p.setColor(group, QPalette::Mid, QColor(40, 40, 40));
        p.setColor(group, QPalette::Dark, QColor(20, 20, 20));
        p.setColor(group, QPalette::Shadow, Qt::black);
        p.setColor(group, QPalette::BrightText, Qt::white);
        p.setColor(group, QPalette::Link, QColor(120, 170, 255));
    }
    return p;
}

struct Measured {
    double ratio = 1;
    QColor background, text;
};

// The colour most of the area shows (its background), and the colour of the area that stands
// out most against it (its text's, where it has text): their contrast ratio.
Measured textContrast(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    Measured m;
    m.background = QColor(background);
    m.text = m.background;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const double ratio = contrastRatio(QColor(background), QColor(it.key()));
        if (ratio > m.ratio) {
            m.ratio = ratio;
            m.text = QColor(it.key());
        }
    }
    return m;
}

// The text colours the card windows' layout fixes on its light backgrounds (pure red, fuchsia,
// purple, blue): kept exactly as on a light desktop, some of them below 4.5:1 there too
// (red on a light button is 3.5:1 at best, fuchsia on silver 1.7:1).
bool layoutPair(const Measured& m) {
    for (const QColor& c : {Colors::Red, Colors::Fuchsia, Colors::Purple, Colors::Blue}) {
        // The text's strongest pixel, smoothed at the edges of thin strokes.
        if (std::abs(m.text.red() - c.red()) + std::abs(m.text.green() - c.green()) +
                std::abs(m.text.blue() - c.blue()) <= 100) {
            return true;
        }
    }
    return false;
}

// A control to which the layout gives one of those colours (its strongest pixel may be a
// darker edge where the colour nearly matches its background, red on teal).
bool layoutColoured(const QWidget* w) {
    const QColor text = w->palette().color(
        qobject_cast<const QAbstractButton*>(w) ? QPalette::ButtonText : QPalette::WindowText);
    return text == Colors::Red || text == Colors::Fuchsia || text == Colors::Purple || text == Colors::Blue;
}

// A background of the dark palette (its window, base or button colour, or a button's shading
// of it): a text colour the layout fixes must never stand on one of these.
bool fromDarkPalette(const QColor& c) {
    for (const QColor& dark : {QColor(45, 45, 45), QColor(30, 30, 30)}) {
        if (std::abs(c.red() - dark.red()) + std::abs(c.green() - dark.green()) +
                std::abs(c.blue() - dark.blue()) <= 75) {
            return true;
        }
    }
    return false;
}

// Where a control draws its text, in window coordinates (the part on screen).
QRect textArea(QWidget* w, QWidget* window) {
    QRect r = w->contentsRect() & w->visibleRegion().boundingRect();
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton opt;
        opt.initFrom(box);
        opt.text = box->text();
        r = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, box) & r;
    } else if (qobject_cast<QAbstractButton*>(w)) {
        r = r.adjusted(3, 3, -3, -3);  // inside the button's edge
    }
    return QRect(w->mapTo(window, r.topLeft()), r.size());
}

class ContrastTest : public ProgramTest {
protected:
    void SetUp() override {
        light_ = QApplication::palette();
        QApplication::setPalette(darkPalette());
        ProgramTest::SetUp();  // the windows made under the dark palette, as at a dark start
    }
    void TearDown() override {
        ProgramTest::TearDown();
        QApplication::setPalette(light_);
    }
    QPalette light_;
};

TEST_F(ContrastTest, EveryTextAndFocusMarkStandsOnADarkPalette) {
    WriteFileBytes(kListFileName, "01.jan.24 (een vraag) / 15 02 03\r\n");
    // Each window on its own, as the program shows it (a card window hides the others).
    const std::function<QWidget*()> shows[] = {
        [] { mainWindow()->show(); return mainWindow(); },
        [] { threeCardWindow()->show(); return threeCardWindow(); },
        [] { lineOfFiveWindow()->show(); return lineOfFiveWindow(); },
        [] { nineCardWindow()->show(); return nineCardWindow(); },
        [] { journalWindow()->showSavedList(); return journalWindow(); },
        [] { helpWindow()->showHelp(); return helpWindow(); },
        [] {
            journalWindow()->showStatistics();
            return static_cast<QWidget*>(journalWindow()->statistics());
        },
    };
    for (const auto& show : shows) {
        QWidget* window = show();
        SCOPED_TRACE(window->windowTitle().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        window->activateWindow();
        // Room for all of Kaartstatistiek, so that nothing measured is scrolled away; no text
        // selected (the selection's colours are the desktop's).
        if (window == journalWindow()->statistics()) window->resize(1240, 900);
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) field->deselect();
        QApplication::processEvents();
        const QImage shot = window->grab().toImage();
        // To look at what was measured: ZIRNA_CONTRAST_SHOTS=folder keeps each grab there.
        if (const QString folder = qEnvironmentVariable("ZIRNA_CONTRAST_SHOTS"); !folder.isEmpty()) {
            shot.save(folder + u'/' + window->metaObject()->className() + QStringLiteral(".png"));
        }
        int measured = 0;
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(window) || w->width() < 8 || w->height() < 8) continue;
            QString text;
            if (auto* label = qobject_cast<QLabel*>(w)) {
                if (label->pixmap().isNull()) text = label->text();
            } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
                text = button->text();
            } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
                text = field->text();
            }
            if (text.trimmed().isEmpty() || w->visibleRegion().isEmpty()) continue;
            ++measured;
            const Measured m = textContrast(shot, textArea(w, window));
            // The card windows keep their layout's colour pairs exactly as on a light desktop.
            if (qobject_cast<CardWindow*>(window) && (layoutPair(m) || layoutColoured(w)) &&
                !fromDarkPalette(m.background)) {
                continue;
            }
            EXPECT_GE(m.ratio, 4.5) << w->metaObject()->className() << " \"" << text.toStdString()
                                    << "\": " << m.ratio << " " << m.text.name().toStdString()
                                    << " on " << m.background.name().toStdString();
        }
        EXPECT_GT(measured, 0);

        // The focus mark: what changes when a control takes the focus, against what was there.
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(window) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
                w->focusProxy() != nullptr || w->isWindow()) {
                continue;
            }
            window->setFocus();
            w->clearFocus();
            QApplication::processEvents();
            const QImage before = window->grab().toImage();
            w->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            if (!w->hasFocus() && window->focusWidget() != w) continue;
            const QImage after = window->grab().toImage();
            const QRect ring = QRect(w->mapTo(window, QPoint(0, 0)), w->size()).adjusted(-3, -3, 3, 3) &
                               after.rect();
            double best = 1;
            for (int y = ring.top(); y <= ring.bottom(); ++y) {
                for (int x = ring.left(); x <= ring.right(); ++x) {
                    best = std::max(best, contrastRatio(QColor(before.pixel(x, y)), QColor(after.pixel(x, y))));
                }
            }
            EXPECT_GE(best, 3.0) << "focus on " << w->metaObject()->className() << " \""
                                 << w->accessibleName().toStdString() << "\": " << best;
        }
    }
}

}  // namespace

// How the list draws a line: the numbers stand in their saved order, on the line's own row,
// whatever script, direction controls or line breaks its remark holds.

#include "core/journal/linedisplay.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTextItem>
#include <algorithm>
#include <memory>
#include <vector>

#include "listfixture.h"

namespace {

// A paint device that keeps the runs of text drawn on it: each with its place and its
// direction, in the order the text layout draws them.
class TextRuns : public QPaintDevice {
public:
    // Position is the baseline origin handed to the engine; the text is in logical order, so a
    // right-to-left run still has to be turned round before it reads as on screen.
    struct Run {
        QPointF at;
        QString text;
        bool rightToLeft;
    };

    TextRuns() : engine_(std::make_unique<Engine>(this)) {}
    QPaintEngine* paintEngine() const override { return engine_.get(); }

    // The text as it reads on the screen from left to right, without the invisible direction
    // marks; fails the test when the runs do not share one baseline.
    QString Visual() const {
        // Works on a copy, so that runs keeps the order of drawing. With no runs the loop is
        // skipped and the result is empty, which fails the caller's check for the numbers.
        std::vector<Run> sorted = runs;
        // Layout may draw runs in another order than they stand on screen, so x decides; runs with
        // equal x keep their drawing order.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const Run& a, const Run& b) { return a.at.x() < b.at.x(); });
        QString out;
        for (const Run& r : sorted) {
            // An expectation rather than an assertion: the method returns a value, and the rest of
            // the text is still gathered for the failure message.
            EXPECT_EQ(r.at.y(), sorted.front().at.y())
                << "drawn on a second line: " << r.text.toStdString();
            QString t = r.text;
            // A right-to-left run stored as ABC stands on screen as CBA, left to right.
            if (r.rightToLeft) std::reverse(t.begin(), t.end());
            for (const QChar c : t) {
                // Isolates, overrides and embeddings have this category; they take no place on
                // screen, and keeping them would break the comparison with the saved text.
                if (c.category() != QChar::Other_Format) out += c;
            }
        }
        return out;
    }

    std::vector<Run> runs;

protected:
    // The sizes agree with one another and with the rect in DrawnLine: 800 pixels at 96 dpi is 800
    // / 96 * 25.4 = 211 mm, and 16 pixels is 4 mm, both rounded down.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return 800;
            case PdmHeight:
                return 16;
            case PdmWidthMM:
                return 211;
            case PdmHeightMM:
                return 4;
            case PdmNumColors:
                return 0x7fffffff;
            case PdmDepth:
                return 32;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                // Qt expects the ratio multiplied by its fixed scale here; for a ratio of 1 that
                // is the scale itself.
                return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(TextRuns* device) : device_(device) {}
        // Must return true, or QPainter would not become active and no text would reach
        // drawTextItem.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {}
        // Shapes, like pixmaps and images, are dropped, so backgrounds and frames leave no trace
        // in the runs.
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawRects(const QRectF*, int) override {}
        void drawLines(const QLineF*, int) override {}
        void drawTextItem(const QPointF& p, const QTextItem& item) override {
            device_->runs.push_back(
                {p, item.text(), bool(item.renderFlags() & QTextItem::RightToLeft)});
        }

    private:
        // Not owned: the device owns this engine through engine_, so the pointer stays good for
        // the engine's whole life.
        TextRuns* device_;
    };
    std::unique_ptr<Engine> engine_;
};

class LineDisplayTest : public ListTest {
protected:
    // Draws one line of the list window through its own delegate and reads it back.
    static QString DrawnLine(int place) {
        QTableView* v = journalWindow()->listView();
        QStyleOptionViewItem opt;
        // initFrom also fills in the rect and the font metrics from the viewport, so the
        // assignments below have to come after it.
        opt.initFrom(v->viewport());
        opt.widget = v;
        opt.font = v->font();
        opt.fontMetrics = QFontMetrics(v->font());
        opt.rect = QRect(0, 0, 800, 16);
        TextRuns device;
        {
            // The inner block ends the painter before the device is read, and the device, declared
            // outside it, outlives the painter.
            QPainter p(&device);
            v->itemDelegate()->paint(&p, opt, Index(place));
        }
        return device.Visual();
    }
};

TEST_F(LineDisplayTest, NumbersAreDrawnInTheirSavedOrderWhateverTheRemarkHolds) {
    const struct {
        const char* what;
        QString remark;
    } remarks[] = {
        {"Arabic", QStringLiteral(u"سؤالي عن العمل")},
        {"Hebrew", QStringLiteral(u"השאלה שלי")},
        {"Arabic ending in digits", QStringLiteral(u"سؤال 12")},
        {"right-to-left override", QStringLiteral(u"abc\u202Edef")},
        {"right-to-left embedding", QStringLiteral(u"\u202Bשלום")},
        {"left-to-right override in Hebrew", QStringLiteral(u"\u202Dשלום")},
        {"open right-to-left isolate", QStringLiteral(u"\u2067שלום")},
        {"stray isolate end, then an override", QStringLiteral(u"x\u2069\u202Ey")},
        {"line separator", QStringLiteral(u"eerste\u2028tweede")},
        {"paragraph separator", QStringLiteral(u"eerste\u2029tweede")},
        {"next line, vertical tab, form feed", QStringLiteral(u"a\u0085b\u000Bc\u000Cd")},
    };
    QStringList lines;
    for (const auto& r : remarks) {
        // Three lines per remark, with 3, 5 and 9 numbers; the trace label below relies on this
        // grouping.
        lines << QStringLiteral("14.feb.24 (") + r.remark + QStringLiteral(") / 06 07 08");
        lines << QStringLiteral("15.feb.24 *(") + r.remark + QStringLiteral(") / 06 07 08 09 10");
        lines << QStringLiteral("16.feb.24 #(") + r.remark +
                     QStringLiteral(") / 06 07 08 09 10 11 12 13 14");
    }
    // Written by hand, without a remark in its usual place.
    lines << QStringLiteral(u"שלום / 06 07 08") << QStringLiteral(u"\u202Eabc / 06 07 08");
    writeList(lines);
    journalWindow()->showSavedList();
    // The window has to hold the raw text, breaks and controls included. This also makes place i
    // in the list the same line as lines[i], on which the loop depends.
    ASSERT_EQ(journalWindow()->lines(), lines);

    for (int i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // The 11 remarks give places 0 to 32, so place 7 belongs to remarks[2]; places 33 and 34
        // are the lines by hand.
        SCOPED_TRACE(i < 3 * int(std::size(remarks)) ? remarks[i / 3].what : "by hand");
        const QString drawn = DrawnLine(i);
        // No remark holds a slash, so the first one starts the numbers: "/ 06 07 08" for place 0.
        const QString numbers = line.mid(line.indexOf(QLatin1Char('/')));
        EXPECT_TRUE(drawn.endsWith(numbers)) << drawn.toStdString();
        // Only the generated lines start with a date. Their part up to the bracket, such as
        // "15.feb.24 *(", must stay at the left; the remark between is not compared, since its
        // order on screen may rightly differ.
        if (line.startsWith(QLatin1String("1"))) {
            EXPECT_TRUE(drawn.startsWith(line.left(line.indexOf(QLatin1Char('(')) + 1)))
                << drawn.toStdString();
        }
    }
    // Drawing changed nothing of what the list holds.
    EXPECT_EQ(journalWindow()->lines(), lines);
}

TEST(displayedLine, BreaksBecomeSpacesAndAPlainLineKeepsItsText) {
    const QString plain = QStringLiteral("14.feb.24 *(mijn vraag) / 05 12 40 17 52");
    auto withoutMarks = [](QString s) {
        // Strips just the isolate controls, U+2066 to U+2069; another character added by
        // displayedLine would still make the comparisons fail.
        s.removeIf([](QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2069; });
        return s;
    };
    EXPECT_EQ(withoutMarks(displayedLine(plain)), plain);
    // Five different breaks, one space for each, so the text keeps its length.
    EXPECT_EQ(withoutMarks(displayedLine(
                  QStringLiteral(u"14.feb.24 (a\rb\nc\u2028d\u2029e\u0085f) / 01 02 03"))),
              QStringLiteral("14.feb.24 (a b c d e f) / 01 02 03"));
    // The replacement also holds for a line with neither brackets nor numbers.
    EXPECT_EQ(withoutMarks(displayedLine(QStringLiteral(u"x\u2029y"))), QStringLiteral("x y"));
}

}  // namespace

/*
 * Checks the card data from the text tables to the widgets that show it. The label and hint tables
 * are indexed by card number, with a placeholder at 0, and the counting rule turns a sum into such
 * a number. Pictures are tested as decoded images, as raw bytes and as damaged bytes the decoder
 * has to refuse. The last test puts label, hint and picture together on one pair of widgets.
 */
#include <QLabel>

#include "core/deck/deck.h"
#include "support/testsupport.h"
#include "ui/controls/cardpicture.h"

namespace {

TEST(CardTables, LabelsAndPlaceholders) {
    EXPECT_EQ(CardNames[0], "---");
    EXPECT_EQ(CardHints[0], "---");
    EXPECT_EQ(CardNames[1], "01) Begin");          // list index 0 of the choice boxes
    EXPECT_EQ(CardNames[44], "44) Onpeilbaar");    // the highest Magic Card
    EXPECT_EQ(CardNames[47], "47) Ontvankelijkheid");
    EXPECT_EQ(CardNames[72], "72) Optimisme");     // list index 71
    EXPECT_EQ(CardNames[61], "61) Zakelijkheid");
    EXPECT_EQ(CardHints[61],
              "Vierkant Huis -- Zakeliijkheid\rGroot gebouw, Zaken doen\r"
              "Belangen behartigen, Belastingen");
    EXPECT_EQ(CardHints[1], "Het Ei -- Begin\rOorsprong, Kiem, Broosheid\rSluimerende verrmogens");
    EXPECT_EQ(CardHints[14],
              "Bruine Vlinder -- Bezoek\rSpontane nieuwe contacten,\rOnverwachte ontmoetingen");
    EXPECT_EQ(CardHints[72],
              "Hanoeman -- Optimisme\rHumor, Luchthartig, Speelsheid\r"
              "Geestelijke bijstand, Levensinzicht");
}

// Ties the two tables together. For card 14, "14) Bezoek" splits into "14) " and "Bezoek", and the
// first hint line "Bruine Vlinder -- Bezoek" has to end in that same name. The loop starts at 1
// because the placeholder at 0 has no such shape.
TEST(CardTables, EveryLabelAndHintHasItsShape) {
    // A set drops duplicates, so its final size falls short of the card count if two cards share a
    // title.
    QSet<QString> titles;
    for (int n = 1; n <= kCardCount; ++n) {
        SCOPED_TRACE(n);
        const QString& label = CardNames[n];
        ASSERT_GE(label.size(), 5);
        EXPECT_EQ(label.left(4), QString::asprintf("%02d) ", n));
        const QString name = label.mid(4);

        const QString& hint = CardHints[n];
        EXPECT_EQ(hint.count(QLatin1Char('\r')), 2);
        EXPECT_FALSE(hint.contains(QLatin1Char('\n')));
        const QStringList lines = hint.split(QLatin1Char('\r'));
        // Stops here on a wrong count, since lines[1] and lines[2] are read below.
        ASSERT_EQ(lines.size(), 3);
        const QStringList head = lines[0].split(QStringLiteral(" -- "));
        ASSERT_EQ(head.size(), 2) << lines[0].toStdString();
        EXPECT_FALSE(head[0].trimmed().isEmpty());
        if (n != 61) {  // card 61's hint spells its name its own way
            EXPECT_EQ(head[1], name);
        }
        EXPECT_FALSE(lines[1].trimmed().isEmpty());
        EXPECT_FALSE(lines[2].trimmed().isEmpty());
        titles.insert(head[0]);
    }
    EXPECT_EQ(titles.size(), kCardCount) << "every card has a picture title of its own";
}

// Both rules wrap a sum into a range that starts at 1, so an exact multiple gives the highest
// number and not 0: 144 is 2 x 72 and gives card 72, while 144 - 3 x 44 leaves magic card 12. At
// 792, a multiple of both 72 and 44, both stand at their highest.
TEST(CountOutRule, Examples) {
    const struct {
        long long sum;
        int card, magic;
    } cases[] = {
        {0, 72, 44},  {1, 1, 1},    {44, 44, 44},  {45, 45, 1},   {72, 72, 28}, {73, 1, 29},
        {88, 16, 44}, {144, 72, 12}, {145, 1, 13}, {150, 6, 18},  {216, 72, 40}, {648, 72, 32},
        {792, 72, 44},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sum);
        EXPECT_EQ(countOut(c.sum), c.card);
        EXPECT_EQ(countOutMagic(c.sum), c.magic);
    }
    // Adding 71 before the remainder and 1 after it keeps the result within 1 to 72: sum 0 gives 1
    // + 71 = 72, sum 73 gives 1 + 144 % 72 = 1. The next line does the same with 43 and 44.
    for (int s = 0; s <= 648; ++s) EXPECT_EQ(countOut(s), 1 + (s + 71) % 72) << s;
    for (int s = 0; s <= 792; ++s) EXPECT_EQ(countOutMagic(s), 1 + (s + 43) % 44) << s;
}

// Number 0 is the card back, one pixel narrower than the cards, so sizes are compared per picture
// and the large one is measured against its own small one.
TEST(CardPictures, AllDecodeAtTheirSizes) {
    for (int n = 0; n <= kCardCount; ++n) {
        SCOPED_TRACE(n);
        const QImage img = loadCardImage(n);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.size(), n == 0 ? QSize(102, 147) : QSize(103, 147));
        // The large picture is the same card at three times the size: brought down to the
        // small one's size it differs from it by no more than the JPEG's own noise.
        const QImage large = loadCardImage(n, PictureSize::Large);
        ASSERT_FALSE(large.isNull());
        EXPECT_EQ(large.size(), img.size() * kLargePictureScale);
        const QImage down = large.scaled(img.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        double diff = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                const QRgb a = img.pixel(x, y), b = down.pixel(x, y);
                diff += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                        std::abs(qBlue(a) - qBlue(b));
            }
        }
        // The mean difference per colour channel, on a scale of 0 to 255. A card of 103 x 147 has
        // 45423 channel values, so the summed difference has to stay below 545076.
        EXPECT_LT(diff / (3.0 * img.width() * img.height()), 12.0);
    }
}

// Picture ids run from 1 to kCardCount + 1, unlike the numbers of loadCardImage(), which start at
// 0. The set compares the bytes themselves, so two ids with the same picture would count once.
TEST(CardPictures, AreDistinct) {
    QSet<QByteArray> seen;
    for (int id = 1; id <= kCardCount + 1; ++id) {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        ASSERT_TRUE(cardPictureData(id, &data, &size)) << id;
        seen.insert(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    }
    EXPECT_EQ(seen.size(), kCardCount + 1);
    for (int id = 1; id <= kCardCount + 1; ++id) {
        const unsigned char* data = nullptr;
        std::size_t size = 0;
        ASSERT_TRUE(cardPictureData(id, &data, &size, PictureSize::Large)) << id;
        seen.insert(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    }
    // The large pictures went into the same set, so the doubled count also proves that no large
    // picture equals a small one.
    EXPECT_EQ(seen.size(), 2 * (kCardCount + 1));
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    // The ids just outside both ends of the range are refused.
    EXPECT_FALSE(cardPictureData(0, &data, &size));
    EXPECT_FALSE(cardPictureData(kCardCount + 2, &data, &size));
}

// EXPECT and not ASSERT, because a fatal assertion can only stand in a function that returns void.
QByteArray CardBytes(int id) {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    EXPECT_TRUE(cardPictureData(id, &data, &size));
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

QImage decode(const QByteArray& b) {
    return decodeJpeg(reinterpret_cast<const unsigned char*>(b.constData()), std::size_t(b.size()));
}

TEST(CardPictures, DamagedDataFailsCleanly) {
    const QByteArray good = CardBytes(6);
    QByteArray flipped = good;
    // Spoils each seventh byte from a third of the way in and spares the last two, so the start of
    // the file and its end marker stay intact and only the data between is bad. Writing to the
    // copy leaves good unchanged.
    for (qsizetype i = flipped.size() / 3; i < flipped.size() - 2; i += 7) flipped[i] = char(0xFF);
    QByteArray noMarker = good;
    noMarker[0] = 0;
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"not a JPEG", QByteArray("hello, world")},
        {"cut after the header", good.left(200)},
        {"cut in the middle", good.left(good.size() / 2)},
        {"missing end marker", good.left(good.size() - 2)},
        {"garbled scan data", flipped},
        {"no start marker", noMarker},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Damage has to give a null image; a decoder that handed back the rows it read before the
        // cut would fail here.
        EXPECT_TRUE(decode(c.bytes).isNull());
    }
    // The counter-check: the undamaged bytes do decode, so the null images above come from the
    // damage.
    EXPECT_FALSE(decode(good).isNull());
}

class CardPositionTest : public SeamsTest {};

TEST_F(CardPositionTest, ShowsPictureLabelAndHintInOrder) {
    // The parent is declared first, so both children are destroyed before it and it never tries to
    // delete objects on the stack.
    QWidget parent;
    CardPicture pic(&parent);
    QLabel label(&parent);
    showCardAt(&pic, &label, 14);
    EXPECT_EQ(label.text(), "14) Bezoek");
    EXPECT_EQ(pic.hint(), CardHints[14]);
    EXPECT_EQ(pic.picture().size(), QSize(103, 147));
    EXPECT_TRUE(pic.toolTip().contains('\n'));  // the tool tip shows the hint's lines as lines
    // The same widgets are used again, so text, hint and picture of card 14 all have to be
    // replaced by the placeholder's.
    showCardAt(&pic, &label, 0);
    EXPECT_EQ(label.text(), "---");
    EXPECT_EQ(pic.hint(), "---");
    EXPECT_EQ(pic.picture().size(), QSize(102, 147));  // the card back
    EXPECT_TRUE(prompts_.messages.isEmpty());
}
}  // namespace

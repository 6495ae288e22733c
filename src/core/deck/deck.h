#pragma once
// The deck: 72 cards with their labels, hints and pictures, and the counting-out rule.

#include <QImage>
#include <QString>

#include <array>
#include <cstddef>

// 1..72 are the cards; 0 is "no card" (placeholder label, hint and the card back).
using CardNo = int;

inline constexpr int kCardCount = 72;

// Indexed 0..72; entry 0 is "---".
extern const std::array<QString, kCardCount + 1> CardNames;
// Indexed 0..72; entry 0 is "---". Card hints break their three lines with a lone CR.
extern const std::array<QString, kCardCount + 1> CardHints;

// Reduces a sum of card numbers to a card 1..72 (0 becomes 72).
constexpr int countOut(long long s) {
    if (s > 72) s %= 72;
    if (s == 0) s = 72;
    return static_cast<int>(s);
}

// The Magic Card's variant: reduces into 1..44 (0 becomes 44).
constexpr int countOutMagic(long long s) {
    if (s > 44) s %= 44;
    if (s == 0) s = 44;
    return static_cast<int>(s);
}

// Every picture is stored twice: as the windows lay it out (103 × 147, the back 102 × 147), and
// drawn again at three times that size for high-density screens and paper. The large ones are
// looked up and decoded only when something asks for them.
enum class PictureSize { Small, Large };
inline constexpr int kLargePictureScale = 3;

// The stored JPEG bytes of picture id 1..73 (card n is id n + 1, id 1 the card back).
// Returns false when the store holds no such picture.
bool cardPictureData(int pictureId, const unsigned char** data, std::size_t* size,
                     PictureSize which = PictureSize::Small);

// Decodes a baseline JPEG into an RGB32 image. Any libjpeg error or warning (damaged or
// cut-off data) makes it fail and return a null image; nothing is printed or aborted.
QImage decodeJpeg(const unsigned char* data, std::size_t size);

// Decodes the picture of card n (0..72). Null image when the picture is missing or damaged;
// the window layer reports that to the user.
QImage loadCardImage(CardNo n, PictureSize which = PictureSize::Small);

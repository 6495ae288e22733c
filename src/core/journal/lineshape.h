#pragma once
// lineShape's scan itself, inline for a pass that reads a journal's lines one after another:
// at a million lines a call per line costs more than it should.

#include "core/journal/savedline.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Bits k set where c[k] is "(" (open) or "/" (stroke), for the first 64 characters of c[0..n).
struct ShapeMasks {
    quint64 open = 0, stroke = 0;
};

inline ShapeMasks shapeMasksOf(const char16_t* c, qsizetype n, qsizetype room) {
    ShapeMasks m;
    qsizetype o = 0;
#if defined(__SSE2__)
    const __m128i open = _mm_set1_epi8('(');
    const __m128i stroke = _mm_set1_epi8('/');
    for (; o < n && o < 64 && o + 16 <= room; o += 16) {
        // Characters above 0xFF become 0 or 0xFF: only a "(" or a "/" compares equal.
        const __m128i bytes =
            _mm_packus_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(c + o)),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + o + 8)));
        m.open |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, open)))) << o;
        m.stroke |= quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, stroke)))) << o;
    }
#endif
    for (; o < n && o < 64; ++o) {
        m.open |= quint64(c[o] == u'(') << o;
        m.stroke |= quint64(c[o] == u'/') << o;
    }
    // Places beyond the line (read from the next one) are dropped.
    const quint64 inLine = n >= 64 ? ~quint64(0) : (quint64(1) << n) - 1;
    m.open &= inLine;
    m.stroke &= inLine;
    return m;
}

// The shape of the size characters at c; room: the characters that may be read from c on, at
// least size. A line is taken 64 characters at a time: a journal's lines differ too much in
// length for a loop of smaller steps to be foreseen.
inline LineShape shapeOfChars(const char16_t* c, qsizetype size, qsizetype room) {
    LineShape shape;
    bool five = false, nine = false, three = false;  // as filterKind weighs them
    for (qsizetype o = 0; o < size; o += 64) {
        ShapeMasks m = shapeMasksOf(c + o, size - o, room - o);
        if (shape.slash < 0 && m.stroke != 0) shape.slash = o + __builtin_ctzll(m.stroke);
        for (; m.open != 0; m.open &= m.open - 1) {
            const qsizetype p = o + __builtin_ctzll(m.open);
            if (p < 1) continue;
            const char16_t before = c[p - 1];
            if (before == u' ') {
                three = true;
            } else if (p >= 2 && c[p - 2] == u' ') {
                five = five || before == u'*';
                nine = nine || before == u'#';
            }
        }
    }
    shape.kind = five ? LineKind::Five : nine ? LineKind::Nine : three ? LineKind::Three : LineKind::None;
    return shape;
}

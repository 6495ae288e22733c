#pragma once
// Finding characters in a long text sixteen at a time: splitting a journal of 100,000 lines
// and sorting its lines by kind are one pass each.

#include <QtGlobal>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Masks of sixteen characters from s: bit k set where s[k] == c.
#if defined(__SSE2__)
inline unsigned mask16(__m128i lo, __m128i hi, __m128i c) {
    return unsigned(_mm_movemask_epi8(_mm_packs_epi16(_mm_cmpeq_epi16(lo, c), _mm_cmpeq_epi16(hi, c))));
}
#endif

// Calls found(place) for every place in s[0..n) that holds a or b, in order.
template <typename Found>
void forEachOf(const char16_t* s, qsizetype n, char16_t a, char16_t b, Found found) {
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi16(short(a));
    const __m128i vb = _mm_set1_epi16(short(b));
    for (; i + 16 <= n; i += 16) {
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
        const __m128i mlo = _mm_or_si128(_mm_cmpeq_epi16(lo, va), _mm_cmpeq_epi16(lo, vb));
        const __m128i mhi = _mm_or_si128(_mm_cmpeq_epi16(hi, va), _mm_cmpeq_epi16(hi, vb));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_packs_epi16(mlo, mhi)));
        while (mask != 0) {
            found(i + __builtin_ctz(mask));
            mask &= mask - 1;
        }
    }
#endif
    for (; i < n; ++i) {
        if (s[i] == a || s[i] == b) found(i);
    }
}

// Calls found(place) for every byte in s[0..n) that is a or b, in order.
template <typename Found>
void forEachByteOf(const char* s, qsizetype n, char a, char b, Found found) {
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const auto mask = [&](const char* p) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        return quint64(unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb)))));
    };
    for (; i + 64 <= n; i += 64) {
        quint64 m = mask(s + i) | mask(s + i + 16) << 16 | mask(s + i + 32) << 32 | mask(s + i + 48) << 48;
        for (; m != 0; m &= m - 1) found(i + __builtin_ctzll(m));
    }
#endif
    for (; i < n; ++i) {
        if (s[i] == a || s[i] == b) found(i);
    }
}

// Calls found(place) for every byte in s[0..n) that is a or an LF, in order. True when CR and LF
// come only as CR LF pairs: every CR directly followed by an LF, every LF directly behind a CR.
template <typename Found>
bool forEachByteOfInCrLf(const char* s, qsizetype n, char a, Found found) {
    qsizetype i = 0;
    bool paired = true;
    bool openCr = false;  // the byte before s[i] is a CR
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vcr = _mm_set1_epi8('\r');
    const __m128i vlf = _mm_set1_epi8('\n');
    const auto mask = [](const char* p, __m128i v) {
        const auto m = [&](int k) {
            const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k));
            return quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, v))));
        };
        return m(0) | m(16) << 16 | m(32) << 32 | m(48) << 48;
    };
    for (; i + 64 <= n; i += 64) {
        const quint64 cr = mask(s + i, vcr);
        const quint64 lf = mask(s + i, vlf);
        paired = paired && lf == (cr << 1 | quint64(openCr));
        openCr = cr >> 63 != 0;
        for (quint64 m = mask(s + i, va) | lf; m != 0; m &= m - 1) found(i + __builtin_ctzll(m));
    }
#endif
    for (; i < n; ++i) {
        const bool isCr = s[i] == '\r', isLf = s[i] == '\n';
        paired = paired && isLf == openCr;
        openCr = isCr;
        if (s[i] == a || isLf) found(i);
    }
    return paired && !openCr;
}

// Calls crlf(place of the LF) for every CR LF and other(place) for every other CR or LF
// (a CR LF may also come as other(place of the CR), which then handles the LF itself), in
// order. Journals end their lines in CR LF, so most of the time only crlf runs, once a line.
template <typename Crlf, typename Other>
void forEachBreak(const char16_t* s, qsizetype n, Crlf crlf, Other other) {
    qsizetype i = 0;
    qsizetype handled = -1;  // an LF whose CR already took it
#if defined(__SSE2__)
    const __m128i vcr = _mm_set1_epi16(short(u'\r'));
    const __m128i vlf = _mm_set1_epi16(short(u'\n'));
    for (; i + 16 <= n; i += 16) {
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i hi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i + 8));
        const unsigned cr = mask16(lo, hi, vcr);
        const unsigned lf = mask16(lo, hi, vlf);
        if ((cr | lf) == 0) continue;
        const unsigned skip0 = handled == i ? 1u : 0u;
        const unsigned pairs = lf & (cr << 1);
        const unsigned loneLf = lf & ~pairs & ~skip0;
        const unsigned loneCr = cr & ~(lf >> 1) & 0x7FFFu;
        if (loneLf == 0 && loneCr == 0) {
            for (unsigned m = pairs; m != 0; m &= m - 1) crlf(i + __builtin_ctz(m));
            // A CR last in the block looks at the next character itself.
            if (cr & 0x8000u) {
                other(i + 15);
                if (i + 16 < n && s[i + 16] == u'\n') handled = i + 16;
            }
        } else {
            for (unsigned m = cr | lf; m != 0; m &= m - 1) {
                const qsizetype k = i + __builtin_ctz(m);
                if (k == handled) continue;
                other(k);
                if (s[k] == u'\r' && k + 1 < n && s[k + 1] == u'\n') handled = k + 1;
            }
        }
    }
#endif
    for (; i < n; ++i) {
        if ((s[i] != u'\r' && s[i] != u'\n') || i == handled) continue;
        other(i);
        if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n') handled = i + 1;
    }
}

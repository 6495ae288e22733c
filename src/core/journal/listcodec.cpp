#include "core/journal/listcodec.h"

#include "core/base/hugepages.h"
#include "core/journal/charscan.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

const QByteArray kUtf8Mark("\xEF\xBB\xBF", 3);
const QByteArray kUtf16LEMark("\xFF\xFE", 2);
const QByteArray kUtf16BEMark("\xFE\xFF", 2);

// Bytes 0x80..0x9F; the rest of Windows-1252 equals Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Room behind a decoded text, so that a saved line is added without moving the whole journal.
constexpr qsizetype kSlack = 4096;

// Decodes with a codec of Qt's own; the mark is stripped by the caller, so a second mark right
// behind it is text and must stay.
QString decodeWith(QStringConverter::Encoding enc, QByteArrayView bytes, bool* error) {
    QStringDecoder dec(enc, QStringConverter::Flag::Stateless |
                                QStringConverter::Flag::ConvertInitialBom);
    QString text(dec.requiredSpace(bytes.size()) + kSlack, Qt::Uninitialized);
    adviseHugePages(text.constData(), text.size() * qsizetype(sizeof(QChar)));
    const QChar* end = dec.appendToBuffer(text.data(), bytes);
    text.truncate(end - text.constData());
    *error = dec.hasError();
    return text;
}

QByteArray encodeWith(QStringConverter::Encoding enc, QStringView text) {
    QStringEncoder encoder(enc, QStringConverter::Flag::Stateless);
    return encoder.encode(text);
}

}  // namespace

namespace {

// Every byte's character: Latin-1 but for 0x80..0x9F.
constexpr std::array<char16_t, 256> kCp1252 = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = char16_t(b);
    for (int b = 0x80; b < 0xA0; ++b) t[b] = kCp1252High[b - 0x80];
    return t;
}();

}  // namespace

QString decodeWindows1252(QByteArrayView bytes) {
    const qsizetype n = bytes.size();
    QString out(n + kSlack, Qt::Uninitialized);
    adviseHugePages(out.constData(), out.size() * qsizetype(sizeof(QChar)));
    auto* dst = reinterpret_cast<char16_t*>(out.data());
    const auto* src = reinterpret_cast<const uchar*>(bytes.data());
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: outside 0x80..0x9F a byte is its own character, so it only
    // needs widening. As signed bytes, 0x80..0x9F are exactly those below -96 (0xA0).
    const __m128i zero = _mm_setzero_si128();
    const __m128i a0 = _mm_set1_epi8(char(0xA0));
    for (; i + 16 <= n; i += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        if (_mm_movemask_epi8(_mm_cmplt_epi8(v, a0)) == 0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_unpacklo_epi8(v, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i + 8), _mm_unpackhi_epi8(v, zero));
        } else {
            for (qsizetype k = i; k < i + 16; ++k) dst[k] = kCp1252[src[k]];
        }
    }
#endif
    for (; i < n; ++i) dst[i] = kCp1252[src[i]];
    out.truncate(n);
    return out;
}

bool encodeWindows1252(QStringView text, QByteArray* out) {
    out->resize(text.size());
    char* dst = out->data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            dst[i] = static_cast<char>(c);
            continue;
        }
        int found = -1;
        for (int k = 0; k < 32; ++k) {
            if (kCp1252High[k] == c) {
                found = k;
                break;
            }
        }
        if (found < 0) return false;
        dst[i] = static_cast<char>(0x80 + found);
    }
    return true;
}

// ---- lines ----

ListLines::ListLines(const QStringList& lines) {
    for (const QString& line : lines) append(line);
}

ListLines ListLines::split(QString text, bool* crlfOnly) {
    ListLines out;
    const auto* s = reinterpret_cast<const char16_t*>(text.utf16());
    const qsizetype n = text.size();
    out.spans_.reserve(n / 40 + 1);
    adviseHugePages(out.spans_.constData(), out.spans_.capacity() * qsizetype(sizeof(Span)));
    bool crlf = true;
    qsizetype start = 0;
    forEachBreak(
        s, n,
        [&](qsizetype lf) {
            out.spans_.append({start, lf - 1 - start});
            start = lf + 1;
        },
        [&](qsizetype i) {
            out.spans_.append({start, i - start});
            if (s[i] == u'\r' && i + 1 < n && s[i + 1] == u'\n') {
                start = i + 2;
            } else {
                crlf = false;
                start = i + 1;
            }
        });
    if (start < n) {
        out.spans_.append({start, n - start});
        crlf = false;  // the last line has no break
    }
    out.text_ = std::move(text);
    if (crlfOnly) *crlfOnly = crlf;
    return out;
}

namespace {

// The code point of the multi-byte sequence at s[0..n), n >= 1, and its length; 0 when the
// bytes do not begin a valid sequence (the ranges of the Unicode standard, table 3-7).
int utf8Sequence(const uchar* s, qsizetype n, char32_t* cp) {
    const uchar b0 = s[0];
    auto cont = [&](int k, uchar lo, uchar hi) { return k < n && s[k] >= lo && s[k] <= hi; };
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        if (!cont(1, 0x80, 0xBF)) return 0;
        *cp = char32_t(b0 & 0x1F) << 6 | (s[1] & 0x3F);
        return 2;
    }
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        const uchar lo = b0 == 0xE0 ? 0xA0 : 0x80;
        const uchar hi = b0 == 0xED ? 0x9F : 0xBF;  // not the surrogates
        if (!cont(1, lo, hi) || !cont(2, 0x80, 0xBF)) return 0;
        *cp = char32_t(b0 & 0x0F) << 12 | char32_t(s[1] & 0x3F) << 6 | (s[2] & 0x3F);
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        const uchar lo = b0 == 0xF0 ? 0x90 : 0x80;
        const uchar hi = b0 == 0xF4 ? 0x8F : 0xBF;  // not above U+10FFFF
        if (!cont(1, lo, hi) || !cont(2, 0x80, 0xBF) || !cont(3, 0x80, 0xBF)) return 0;
        *cp = char32_t(b0 & 0x07) << 18 | char32_t(s[1] & 0x3F) << 12 | char32_t(s[2] & 0x3F) << 6 |
              (s[3] & 0x3F);
        return 4;
    }
    return 0;
}

}  // namespace

bool ListLines::fromUtf8(QByteArrayView bytes, ListLines* lines, bool* crlfOnly) {
    ListLinesDecoder decoder(bytes.size(), false);
    decoder.feed(bytes);
    if (decoder.failed()) return false;
    decoder.finish(lines, crlfOnly);
    return true;
}

bool ListLines::fromLinesOfEither(QByteArrayView bytes, ListLines* lines, bool* crlfOnly) {
    ListLinesDecoder decoder(bytes.size());
    decoder.feed(bytes);
    return decoder.finish(lines, crlfOnly);
}

ListLinesDecoder::ListLinesDecoder(qsizetype expectedBytes, bool perLine) : perLine_(perLine) {
    // UTF-16 never needs more units than UTF-8 has bytes.
    text_ = QString(qMax<qsizetype>(expectedBytes, 0) + kSlack, Qt::Uninitialized);
    adviseHugePages(text_.constData(), text_.size() * qsizetype(sizeof(QChar)));
    spans_.reserve(qMax<qsizetype>(expectedBytes, 0) / 40 + 1);
    adviseHugePages(spans_.constData(), spans_.capacity() * qsizetype(sizeof(ListLines::Span)));
}

void ListLinesDecoder::feed(QByteArrayView piece) {
    if (failed_) return;
    const auto* src = reinterpret_cast<const uchar*>(piece.data());
    const qsizetype n = piece.size();
    // Room for every byte as a unit: more than the expected bytes came.
    if (units_ + n > text_.size()) {
        text_.resize(qMax(units_ + n + kSlack, text_.size() * 2));
        adviseHugePages(text_.constData(), text_.size() * qsizetype(sizeof(QChar)));
    }
    auto* dst = reinterpret_cast<char16_t*>(text_.data());
    QList<ListLines::Span>& spans = spans_;
    // The state in locals for the loop, stored back at the end.
    bool crlf = crlf_;
    bool allUtf8 = allUtf8_;
    qsizetype i = 0;          // bytes of the piece read
    qsizetype o = units_;     // units written
    qsizetype start = start_;  // the first unit of the open line
    // and its first byte in the piece: the piece before ended right behind a break, so the open
    // line begins here (a CR LF split between pieces makes it begin behind the LF).
    qsizetype startByte = start + (i - o);
    qsizetype cr = cr_;       // the unit of a CR that ended a line, until the next break
    // A CR or LF at unit u. Only the breaks are looked at: a CR is part of a CR LF exactly when
    // the next break is an LF right behind it. Breaks are found only among ASCII bytes read
    // since i, so a break's byte lies as far behind its unit as i lies behind o.
    const auto lineBreak = [&](qsizetype u, char16_t c) {
        if (c == u'\n' && cr == u - 1) {
            start = u + 1;
            startByte = start + (i - o);
            cr = -2;
            return;
        }
        if (cr != -2) crlf = false;
        spans.append({start, u - start});
        start = u + 1;
        startByte = start + (i - o);
        if (c == u'\r') {
            cr = u;
        } else {
            crlf = false;
            cr = -2;
        }
    };

    while (i < n) {
#if defined(__SSE2__)
        if (i + 64 <= n) {
            // Sixty-four bytes of ASCII, the usual case: widened, and their line ends taken
            // straight when they are all CR LF within the block.
            const auto* p = reinterpret_cast<const __m128i*>(src + i);
            const __m128i b0 = _mm_loadu_si128(p), b1 = _mm_loadu_si128(p + 1);
            const __m128i b2 = _mm_loadu_si128(p + 2), b3 = _mm_loadu_si128(p + 3);
            if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(b0, b1), _mm_or_si128(b2, b3))) == 0) {
                const __m128i zero = _mm_setzero_si128();
                auto* d = reinterpret_cast<__m128i*>(dst + o);
                _mm_storeu_si128(d, _mm_unpacklo_epi8(b0, zero));
                _mm_storeu_si128(d + 1, _mm_unpackhi_epi8(b0, zero));
                _mm_storeu_si128(d + 2, _mm_unpacklo_epi8(b1, zero));
                _mm_storeu_si128(d + 3, _mm_unpackhi_epi8(b1, zero));
                _mm_storeu_si128(d + 4, _mm_unpacklo_epi8(b2, zero));
                _mm_storeu_si128(d + 5, _mm_unpackhi_epi8(b2, zero));
                _mm_storeu_si128(d + 6, _mm_unpacklo_epi8(b3, zero));
                _mm_storeu_si128(d + 7, _mm_unpackhi_epi8(b3, zero));
                const auto mask = [b0, b1, b2, b3](char c) {
                    const __m128i v = _mm_set1_epi8(c);
                    const auto m = [v](__m128i x) { return quint64(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(x, v)))); };
                    return m(b0) | m(b1) << 16 | m(b2) << 32 | m(b3) << 48;
                };
                const quint64 crs = mask('\r');
                const quint64 lfs = mask('\n');
                const quint64 pairs = lfs & (crs << 1);
                if (cr == -2 && lfs == pairs && crs == pairs >> 1) {
                    for (quint64 m = pairs; m != 0; m &= m - 1) {
                        const qsizetype lf = o + __builtin_ctzll(m);
                        spans.append({start, lf - 1 - start});
                        start = lf + 1;
                    }
                    startByte = start + (i - o);
                } else {
                    for (quint64 m = crs | lfs; m != 0; m &= m - 1) {
                        const int k = __builtin_ctzll(m);
                        lineBreak(o + k, char16_t(src[i + k]));
                    }
                }
                i += 64;
                o += 64;
                continue;
            }
        }
        if (i + 16 <= n) {
            // Sixteen bytes at a time: widened to units as they are (only the ASCII ones are
            // kept), their breaks found in the same register.
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            const __m128i zero = _mm_setzero_si128();
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + o), _mm_unpacklo_epi8(b, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + o + 8), _mm_unpackhi_epi8(b, zero));
            const unsigned high = unsigned(_mm_movemask_epi8(b));
            const int ascii = high == 0 ? 16 : __builtin_ctz(high);
            unsigned breaks = unsigned(_mm_movemask_epi8(
                _mm_or_si128(_mm_cmpeq_epi8(b, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(b, _mm_set1_epi8('\n')))));
            if (ascii < 16) breaks &= (1u << ascii) - 1;
            for (; breaks != 0; breaks &= breaks - 1) {
                const int k = __builtin_ctz(breaks);
                lineBreak(o + k, char16_t(src[i + k]));
            }
            i += ascii;
            o += ascii;
            if (ascii == 16) continue;
        }
#endif
        const uchar c = src[i];
        if (c < 0x80) {
            dst[o] = c;
            if (c == '\r' || c == '\n') lineBreak(o, c);
            ++i;
            ++o;
            continue;
        }
        char32_t cp = 0;
        const int len = utf8Sequence(src + i, n - i, &cp);
        if (len == 0) {
            if (!perLine_) {
                failed_ = true;
                return;
            }
            // Not UTF-8: the whole line is Windows-1252, from its first byte to its break.
            allUtf8 = false;
            Q_ASSERT(startByte >= 0);  // the line began in this piece
            i = startByte;
            o = start;
            while (i < n && src[i] != '\r' && src[i] != '\n') dst[o++] = kCp1252[src[i++]];
            continue;
        }
        i += len;
        if (cp < 0x10000) {
            dst[o++] = char16_t(cp);
        } else {
            dst[o++] = QChar::highSurrogate(cp);
            dst[o++] = QChar::lowSurrogate(cp);
        }
    }
    crlf_ = crlf;
    allUtf8_ = allUtf8;
    units_ = o;
    start_ = start;
    cr_ = cr;
}

bool ListLinesDecoder::finish(ListLines* lines, bool* crlfOnly) {
    bool crlf = crlf_;
    if (cr_ != -2) crlf = false;
    if (start_ < units_) {
        spans_.append({start_, units_ - start_});
        crlf = false;  // the last line has no break
    }
    text_.truncate(units_);
    lines->text_ = std::move(text_);
    lines->spans_ = std::move(spans_);
    if (crlfOnly) *crlfOnly = crlf;
    return allUtf8_;
}

namespace {

// fromUtf8's verdict without its output: every multi-byte sequence valid, ASCII skipped sixty-four
// bytes at a time.
bool isValidUtf8(const uchar* s, qsizetype n) {
    qsizetype i = 0;
    while (i < n) {
#if defined(__SSE2__)
        if (i + 64 <= n) {
            const auto* p = reinterpret_cast<const __m128i*>(s + i);
            const __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(p), _mm_loadu_si128(p + 1)),
                                             _mm_or_si128(_mm_loadu_si128(p + 2), _mm_loadu_si128(p + 3)));
            if (_mm_movemask_epi8(any) == 0) {
                i += 64;
                continue;
            }
        }
#endif
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        char32_t cp = 0;
        const int len = utf8Sequence(s + i, n - i, &cp);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

}  // namespace

std::optional<ListEncoding> plainListEncoding(QByteArrayView bytes) {
    const auto* s = reinterpret_cast<const uchar*>(bytes.data());
    if (bytes.startsWith(QByteArrayView(kUtf8Mark))) return ListEncoding::Utf8Bom;
    if (isValidUtf8(s, bytes.size())) return ListEncoding::Utf8;
    if (bytes.startsWith(QByteArrayView(kUtf16LEMark)) || bytes.startsWith(QByteArrayView(kUtf16BEMark)))
        return std::nullopt;
    return ListEncoding::Ansi;
}

ListLines plainListLines(QByteArrayView body, ListEncoding) {
    ListLines lines;
    ListLines::fromLinesOfEither(body, &lines);
    return lines;
}

QStringList ListLines::toStringList() const {
    QStringList out;
    out.reserve(size());
    for (qsizetype i = 0; i < size(); ++i) out << line(i);
    return out;
}

void ListLines::append(QStringView line) {
    spans_.append({text_.size(), line.size()});
    text_.append(line);
}

void ListLines::replace(qsizetype i, QStringView line) {
    // The old text stays behind unused; copies made before keep seeing the old line.
    spans_[i] = {text_.size(), line.size()};
    text_.append(line);
}

ListLines ListLines::only(const QList<qsizetype>& places) const {
    ListLines out;
    out.text_ = text_;
    out.spans_.reserve(places.size());
    for (qsizetype p : places) out.spans_.append(spans_[p]);
    return out;
}

ListLines ListLines::without(const QList<qsizetype>& places) const {
    ListLines out;
    out.text_ = text_;
    out.spans_.reserve(spans_.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < spans_.size(); ++i) {
        if (next < places.size() && places[next] == i) {
            ++next;
            continue;
        }
        out.spans_.append(spans_[i]);
    }
    return out;
}

QString ListLines::joined() const {
    qsizetype total = 0;
    for (const Span& s : spans_) total += s.length + 2;
    QString out;
    out.reserve(total);
    for (qsizetype i = 0; i < size(); ++i) {
        out.append(at(i));
        out.append(QLatin1String("\r\n"));
    }
    return out;
}

bool operator==(const ListLines& a, const ListLines& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (a.at(i) != b.at(i)) return false;
    }
    return true;
}

// ---- decoding and encoding ----

ListText decodeListBytes(const QByteArray& bytes) {
    ListText out;
    bool crlfOnly = false;
    const bool marked = bytes.startsWith(kUtf8Mark);
    if (!marked && (bytes.startsWith(kUtf16LEMark) || bytes.startsWith(kUtf16BEMark))) {
        const bool le = bytes.startsWith(kUtf16LEMark);
        out.encoding = le ? ListEncoding::Utf16LE : ListEncoding::Utf16BE;
        const QByteArrayView body = QByteArrayView(bytes).sliced(2);
        bool error = false;
        QString text =
            decodeWith(le ? QStringConverter::Utf16LE : QStringConverter::Utf16BE, body, &error);
        // Qt's decoder passes a cut-off last byte without a word.
        if (error || body.size() % 2 != 0) {
            error = true;
            out.fault = QStringLiteral("een oneven aantal bytes voor UTF-16");
        }
        out.clean = !error;
        out.lines = ListLines::split(std::move(text), &crlfOnly);
        // Decoding is exact when clean, so with CR LF breaks throughout the lines encode back
        // to these very bytes.
        out.canonical = out.clean && crlfOnly;
        if (out.canonical) out.raw = bytes;
        return out;
    }
    // Every line by itself, in one pass over the bytes (a journal is nearly all ASCII).
    const bool allUtf8 =
        ListLines::fromLinesOfEither(QByteArrayView(bytes).sliced(marked ? 3 : 0), &out.lines, &crlfOnly);
    out.encoding = marked ? ListEncoding::Utf8Bom : allUtf8 ? ListEncoding::Utf8 : ListEncoding::Ansi;
    out.raw = bytes;
    out.canonical = crlfOnly;
    return out;
}

namespace {

QByteArray mark(ListEncoding encoding) {
    switch (encoding) {
        case ListEncoding::Utf8Bom: return kUtf8Mark;
        case ListEncoding::Utf16LE: return kUtf16LEMark;
        case ListEncoding::Utf16BE: return kUtf16BEMark;
        default: return {};
    }
}

bool isUtf16(ListEncoding encoding) {
    return encoding == ListEncoding::Utf16LE || encoding == ListEncoding::Utf16BE;
}

bool startsLikeMark(QByteArrayView body) {
    return body.startsWith(kUtf8Mark) || body.startsWith(kUtf16LEMark) ||
           body.startsWith(kUtf16BEMark);
}

// One line's bytes as a list in the encoding writes it, so that the reader takes them back as
// the same text: in a list of Windows-1252 lines, a line that the code page cannot hold, or
// whose bytes happen to be valid UTF-8 (C3 A9 is two characters in Windows-1252, one in
// UTF-8), is written in UTF-8, which the reader takes line by line.
void appendEncoded(QStringView line, ListEncoding encoding, QByteArray* out) {
    switch (encoding) {
        case ListEncoding::Ansi: {
            QByteArray bytes;
            if (encodeWindows1252(line, &bytes)) {
                const auto* b = reinterpret_cast<const uchar*>(bytes.constData());
                const bool ascii = std::all_of(b, b + bytes.size(), [](uchar c) { return c < 0x80; });
                if (ascii || !isValidUtf8(b, bytes.size())) {
                    out->append(bytes);
                    return;
                }
            }
            out->append(encodeWith(QStringConverter::Utf8, line));
            return;
        }
        case ListEncoding::Utf8:
        case ListEncoding::Utf8Bom: out->append(encodeWith(QStringConverter::Utf8, line)); return;
        case ListEncoding::Utf16LE: out->append(encodeWith(QStringConverter::Utf16LE, line)); return;
        case ListEncoding::Utf16BE: out->append(encodeWith(QStringConverter::Utf16BE, line)); return;
    }
}

void appendBreak(ListEncoding encoding, QByteArray* out) {
    switch (encoding) {
        case ListEncoding::Utf16LE: out->append("\r\0\n\0", 4); return;
        case ListEncoding::Utf16BE: out->append("\0\r\0\n", 4); return;
        default: out->append("\r\n", 2); return;
    }
}

// Where each line's bytes lie in the bytes a plain list was read from, split at CR LF, a lone
// CR and a lone LF as the reader splits them; nothing when the list has no bytes of its own to
// keep (a UTF-16 list re-encodes every line exactly).
QList<ListLines::Span> lineBytes(const ListText& list) {
    QList<ListLines::Span> spans;
    if (isUtf16(list.encoding) || !list.clean || list.raw.isEmpty()) return spans;
    const qsizetype from = mark(list.encoding).size();
    if (!list.raw.startsWith(mark(list.encoding))) return spans;
    const char* s = list.raw.constData();
    const qsizetype n = list.raw.size();
    spans.reserve(list.lines.size());
    qsizetype start = from;
    qsizetype handled = -1;  // an LF whose CR already ended its line
    forEachByteOf(s + from, n - from, '\r', '\n', [&](qsizetype k) {
        const qsizetype p = from + k;
        if (p == handled) {
            start = p + 1;
            return;
        }
        spans.append({start, p - start});
        start = p + 1;
        if (s[p] == '\r' && p + 1 < n && s[p + 1] == '\n') handled = p + 1;
    });
    if (start < n) spans.append({start, n - start});
    if (spans.size() != list.lines.size()) spans.clear();
    return spans;
}

// The list written out with these lines: line k is, when from[k] >= 0 and the list has its
// bytes, the bytes of the list's line from[k]; otherwise it is encoded anew.
ChangedList rewritten(ListText list, ListLines lines, const QList<qsizetype>& from) {
    const QList<ListLines::Span> kept = lineBytes(list);
    const QByteArray raw = list.raw;
    const char* s = raw.constData();
    QByteArray bytes = mark(list.encoding);
    bytes.reserve(raw.size() + 256);
    // Kept lines that follow each other in the list, each ended by CR LF there, are copied as
    // one run: a delete or a save copies the whole file in a few pieces, not line by line.
    qsizetype runFrom = -1, runTo = -1;
    const auto flush = [&] {
        if (runFrom >= 0) bytes.append(s + runFrom, runTo - runFrom);
        runFrom = -1;
    };
    for (qsizetype k = 0; k < lines.size(); ++k) {
        if (from[k] >= 0 && !kept.isEmpty()) {
            const ListLines::Span span = kept[from[k]];
            const qsizetype end = span.start + span.length;
            if (end + 1 < raw.size() && s[end] == '\r' && s[end + 1] == '\n') {
                if (runFrom < 0 || span.start != runTo) {
                    flush();
                    runFrom = span.start;
                }
                runTo = end + 2;
                continue;
            }
            flush();
            bytes.append(s + span.start, span.length);
        } else {
            flush();
            appendEncoded(lines.at(k), list.encoding, &bytes);
        }
        appendBreak(list.encoding, &bytes);
    }
    flush();
    // Without a mark the reader tells the encoding from the first bytes: a first line that
    // begins like a mark would come back as other text. A UTF-8 mark in front holds it; behind
    // that mark each line is still read in its own encoding, so every line keeps its bytes.
    if (mark(list.encoding).isEmpty() && startsLikeMark(bytes)) {
        list.encoding = ListEncoding::Utf8Bom;
        bytes.prepend(mark(list.encoding));
    }
    list.lines = std::move(lines);
    list.clean = true;
    list.fault.clear();
    list.raw = bytes;
    list.canonical = true;
    return {std::move(list), std::move(bytes)};
}

QList<qsizetype> identity(qsizetype n) {
    QList<qsizetype> from(n);
    for (qsizetype i = 0; i < n; ++i) from[i] = i;
    return from;
}

}  // namespace

EncodedList encodeListLines(const ListLines& lines, ListEncoding encoding) {
    ListText list;
    list.encoding = encoding;
    const ChangedList written = rewritten(std::move(list), lines, QList<qsizetype>(lines.size(), -1));
    return {written.bytes, written.list.encoding};
}

EncodedList encodeListLines(const QStringList& lines, ListEncoding encoding) {
    return encodeListLines(ListLines(lines), encoding);
}

ChangedList appendLine(ListText list, const QString& line) {
    // Only the new line is encoded; the bytes before it stay exactly as they were. An empty
    // file without a mark is written whole: the new line is then its beginning.
    if (list.canonical && !list.raw.isEmpty() && !isUtf16(list.encoding)) {
        list.lines.append(line);
        appendEncoded(line, list.encoding, &list.raw);
        appendBreak(list.encoding, &list.raw);
        QByteArray bytes = list.raw;
        return {std::move(list), std::move(bytes)};
    }
    QList<qsizetype> from = identity(list.lines.size());
    from.append(-1);
    ListLines lines = list.lines;
    lines.append(line);
    return rewritten(std::move(list), std::move(lines), from);
}

ChangedList removeLines(ListText list, const QList<qsizetype>& places) {
    QList<qsizetype> from;
    from.reserve(list.lines.size());
    qsizetype next = 0;
    for (qsizetype i = 0; i < list.lines.size(); ++i) {
        if (next < places.size() && places[next] == i) {
            ++next;
            continue;
        }
        from.append(i);
    }
    ListLines lines = list.lines.without(places);
    return rewritten(std::move(list), std::move(lines), from);
}

ChangedList replaceLine(ListText list, qsizetype place, const QString& line) {
    QList<qsizetype> from = identity(list.lines.size());
    from[place] = -1;
    ListLines lines = list.lines;
    lines.replace(place, line);
    return rewritten(std::move(list), std::move(lines), from);
}

ChangedList reencoded(ListText list) {
    if (list.canonical) {
        QByteArray bytes = list.raw;
        return {std::move(list), std::move(bytes)};
    }
    ListLines lines = list.lines;
    const QList<qsizetype> from = identity(lines.size());
    return rewritten(std::move(list), std::move(lines), from);
}

QList<ListLines::Span> listLineBytes(const ListText& list) {
    return lineBytes(list);
}

QByteArray listMark(ListEncoding encoding) {
    return mark(encoding);
}

void appendListLine(QStringView line, ListEncoding encoding, QByteArray* out) {
    appendEncoded(line, encoding, out);
    appendBreak(encoding, out);
}

#pragma once
// How the bytes of the list file and its backup become lines and back again. Users keep the
// journal for years and may bring it from an older version on another system, so a line nobody
// changed must come back byte for byte.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// Without a UTF-16 mark every line has an encoding of its own: a line that is valid UTF-8 is
// UTF-8, any other line Windows-1252. The list's encoding says how new lines are written.
enum class ListEncoding {
    Utf8,     // no mark, every line UTF-8 (also every new file): new lines in UTF-8
    Utf8Bom,  // EF BB BF: new lines in UTF-8
    Utf16LE,  // FF FE
    Utf16BE,  // FE FF
    Ansi,     // no mark, some line not UTF-8: new lines in Windows-1252 where it holds them
};

// The lines of a list as places in one decoded text, so that a journal of 100,000 lines needs
// no string of its own per line. Copies share the text.
class ListLines {
public:
    struct Span {
        qsizetype start = 0;
        qsizetype length = 0;
    };

    ListLines() = default;
    explicit ListLines(const QStringList& lines);

    // CR LF, a lone LF and a lone CR each end a line; a break at the very end adds no empty
    // line; an empty line inside stays. crlfOnly tells whether every line ended in CR LF.
    static ListLines split(QString text, bool* crlfOnly = nullptr);
    // Decodes UTF-8 and splits it as split does, in one pass over the bytes (a journal is
    // nearly all ASCII). False, with nothing kept, when the bytes are not valid UTF-8: an
    // overlong form, a surrogate, a code point above U+10FFFF or a sequence cut off.
    static bool fromUtf8(QByteArrayView bytes, ListLines* lines, bool* crlfOnly = nullptr);
    // Decodes each line by itself: a line that is valid UTF-8 as UTF-8, any other line as
    // Windows-1252 (a journal kept on a shared folder gets lines from editors set either way).
    // Splits as split does. True when every line was UTF-8.
    static bool fromLinesOfEither(QByteArrayView bytes, ListLines* lines, bool* crlfOnly = nullptr);
    // Lines already placed in a text (spans within it, in order of the lines).
    static ListLines fromSpans(QString text, QList<Span> spans) {
        ListLines out;
        out.text_ = std::move(text);
        out.spans_ = std::move(spans);
        return out;
    }

    qsizetype size() const { return spans_.size(); }
    bool isEmpty() const { return spans_.isEmpty(); }
    QStringView at(qsizetype i) const {
        return QStringView(text_).sliced(spans_[i].start, spans_[i].length);
    }
    QString line(qsizetype i) const { return at(i).toString(); }
    QStringList toStringList() const;

    void append(QStringView line);
    void replace(qsizetype i, QStringView line);
    // The lines at the given places (ascending), or all but them.
    ListLines only(const QList<qsizetype>& places) const;
    ListLines without(const QList<qsizetype>& places) const;

    // Every line followed by CR LF, as one text.
    QString joined() const;

    // The text the lines are places in (it may hold more than the lines).
    const QString& text() const { return text_; }
    const QList<Span>& spans() const { return spans_; }

    // Whether both are one copy of the same lines (shared, told without reading the text): a
    // change to either gives it a copy of its own.
    bool isSharedWith(const ListLines& other) const {
        return text_.constData() == other.text_.constData() &&
               spans_.constData() == other.spans_.constData() && spans_.size() == other.spans_.size();
    }

    friend bool operator==(const ListLines& a, const ListLines& b);

private:
    friend class ListLinesDecoder;

    QString text_;
    QList<Span> spans_;
};

// Decodes bytes as fromLinesOfEither does (or as fromUtf8 does, without perLine), given in
// pieces: a journal is read a piece at a time instead of being held whole as bytes and as text.
// Every piece but the last must end right behind a CR or an LF, so that no line is split
// between pieces; the lines are then exactly those of all the bytes decoded at once.
class ListLinesDecoder {
public:
    // expectedBytes: about what the pieces hold together (the text is sized for it, and grows
    // when more comes).
    explicit ListLinesDecoder(qsizetype expectedBytes, bool perLine = true);
    void feed(QByteArrayView piece);
    // Without perLine: some bytes were not valid UTF-8 (the rest is then ignored).
    bool failed() const { return failed_; }
    // The lines of all pieces; true when every line was UTF-8. Ends the decoder.
    bool finish(ListLines* lines, bool* crlfOnly = nullptr);

private:
    bool perLine_;
    bool failed_ = false;
    QString text_;  // its size is the room; units_ of it are written
    QList<ListLines::Span> spans_;
    bool crlf_ = true;
    bool allUtf8_ = true;
    qsizetype units_ = 0;
    qsizetype start_ = 0;  // the first unit of the open line
    qsizetype cr_ = -2;    // the unit of a CR that ended a line, until the next break
};

struct ListText {
    ListLines lines;
    ListEncoding encoding = ListEncoding::Utf8;
    // False when the bytes did not decode without loss (an odd number of UTF-16 bytes); such a
    // list must not be written back over the user's file.
    bool clean = true;
    QString fault;  // what was wrong, in Dutch, when not clean
    // The bytes the lines came from (of a clean list read from a file): a change writes every
    // line it does not touch as these bytes, byte for byte.
    QByteArray raw;
    // Every line of raw ends in CR LF: the file is written back as raw itself.
    bool canonical = false;
};

// A mark of UTF-8, UTF-16 LE or UTF-16 BE selects that encoding and is not part of the text.
// Without a UTF-16 mark each line is UTF-8 when it is valid UTF-8, otherwise Windows-1252
// (which takes every byte, so such a line always comes back as it was).
ListText decodeListBytes(const QByteArray& bytes);

// The encoding decodeListBytes gives bytes without a UTF-16 mark, told without decoding them;
// nothing for a UTF-16 mark. In these lines a CR, an LF and the marks of a line's kind are
// single bytes that are never part of another character, so lines can be picked from the bytes.
std::optional<ListEncoding> plainListEncoding(QByteArrayView bytes);
// The lines of bytes in such an encoding (the mark left off), as decodeListBytes reads them.
ListLines plainListLines(QByteArrayView body, ListEncoding encoding);

struct EncodedList {
    QByteArray bytes;
    ListEncoding encoding;  // the one actually used
};

// Every line followed by CR LF, the encoding's mark first. In a list without a UTF-16 mark a
// line is written in UTF-8 where Windows-1252 cannot hold it, or where its Windows-1252 bytes
// would read back as UTF-8, so that every line reads back as it was. Only when the first line
// would begin like a mark does the list go to UTF-8 with a mark.
EncodedList encodeListLines(const ListLines& lines, ListEncoding encoding);
EncodedList encodeListLines(const QStringList& lines, ListEncoding encoding);

// The list with one line added / with the lines at the given places (ascending) left out /
// with one line replaced, and the list that the bytes hold. Every line the change keeps is
// written as the bytes it was read from; a new line is encoded as encodeListLines would.
struct ChangedList {
    ListText list;
    QByteArray bytes;
};
// They take the list by value: moved in, a long journal is changed in place.
ChangedList appendLine(ListText list, const QString& line);
ChangedList removeLines(ListText list, const QList<qsizetype>& places);
ChangedList replaceLine(ListText list, qsizetype place, const QString& line);
// The list as it stands, encoded (its own bytes when it has them).
ChangedList reencoded(ListText list);

// Windows-1252 with all 256 bytes mapped (the five unassigned ones to U+0081, U+008D, U+008F,
// U+0090, U+009D). Encoding returns false when a character has no byte.
QString decodeWindows1252(QByteArrayView bytes);
bool encodeWindows1252(QStringView text, QByteArray* out);

// For code that writes a list of its own making (two lists joined): where each line's bytes
// lie in list.raw (empty when the list has no bytes to keep: UTF-16 or not clean), the mark an
// encoding begins with, and one line with its break as a new line of that encoding is written.
QList<ListLines::Span> listLineBytes(const ListText& list);
QByteArray listMark(ListEncoding encoding);
void appendListLine(QStringView line, ListEncoding encoding, QByteArray* out);

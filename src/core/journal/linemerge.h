#pragma once
// Two versions of the list compared and joined line by line. A journal is a list of lines
// written in time order, so what one copy of the program (or one computer) changed is a few
// lines added or taken out; those can be put onto another version of the list without losing
// what that one has.
//
// Lines are compared by their text (two lines are equal when their text is; the encoding they
// were read in does not matter) and by their place among equal lines: the same spread saved
// twice gives two equal lines, and each is matched once. The comparison takes time about linear
// in the lines when the versions differ in few places: the lines both begin and end with are
// set aside first; then both are walked side by side, and where they part, the fewest lines on
// both sides after which they agree again (for eight lines) are looked for nearby and compared
// exhaustively. Where that fails (a long stretch moved or rewritten), lines that occur once in
// each side pin the rest, and only the stretches between them are compared that way.

#include "core/journal/listcodec.h"

#include <QList>

// A line that two lists have in common: its place in the first and in the second.
struct LinePair {
    qsizetype a = 0;
    qsizetype b = 0;
    friend bool operator==(const LinePair&, const LinePair&) = default;
};

// The lines a and b have in common, as many as can be matched keeping the order of both: a
// longest common sequence for up to 64 lines on both sides together; for more a good one
// (where the versions differ in a few places far apart, as two versions of one journal do, as
// a rule the longest). A common line may be missed, a line is never matched to a different
// one. Ascending in a and in b. Every line of a not in it is only in a, every line of b not in
// it only in b.
QList<LinePair> commonLines(const ListLines& a, const ListLines& b);

// One line of a joined list and where it comes from: "ours" is the list that is written over
// (the list file), "theirs" the other one.
struct MergedLine {
    enum class From : quint8 {
        Both,    // a line of both: ours and theirs are its places
        Ours,    // only in ours: ours is its place, theirs is -1
        Theirs,  // only in theirs: theirs is its place, ours is -1
    };
    From from = From::Both;
    qsizetype ours = -1;
    qsizetype theirs = -1;
    friend bool operator==(const MergedLine&, const MergedLine&) = default;
};
// The lines of a joined list in order. A window may leave entries out (a line the user does
// not want) before writing it.
using MergePlan = QList<MergedLine>;

// Both lists joined: every line of either once, the lines of each in their own order. Lines
// only in one side stand where they stood among the common lines; where both sides have lines
// of their own between the same two common lines, ours come first.
MergePlan unionMerge(const ListLines& ours, const ListLines& theirs);

// The change from base to changed, put onto current (a three-way merge in which only one side's
// change is taken: what current changed since base stays as it is).
struct AppliedChange {
    // False when the change cannot be put onto current; nothing else is then filled in.
    bool applied = false;
    // The result, with ours the places in current and theirs those in changed: Ours for a line
    // of current that stays, Theirs for a line that the change brings. There are no Both lines.
    MergePlan plan;
    // Places in current of the lines the change takes out.
    QList<qsizetype> removed;
    // Places in changed of the lines the change brings.
    QList<qsizetype> added;
    // When not applied: the places in base of the lines the change takes out or replaces that
    // current no longer has (another copy deleted or changed them meanwhile).
    QList<qsizetype> missing;
};
// New lines go right behind the nearest line before them in base that current still has, so
// that lines current added behind that line stay behind them. Lines the change takes out must
// still be in current; when one is not, nothing is applied.
AppliedChange applyChange(const ListLines& base, const ListLines& changed, const ListLines& current);

// The list the plan gives, written over ours: a line of ours (Both or Ours) is written as the
// bytes it was read from, as every change of the list does; a line only in theirs as its bytes
// too when both lists are of the kind that reads each line by itself (UTF-8 or Windows-1252 per
// line, with or without a UTF-8 mark), otherwise its text encoded as a new line of ours would be.
// The result's list is what reading its bytes gives.
ChangedList writeMerged(const ListText& ours, const ListText& theirs, const MergePlan& plan);

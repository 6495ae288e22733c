#pragma once
// The list box's lines and how one is drawn.

#include <QAbstractListModel>
#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

#include "core/journal/listcodec.h"

// The lines of the list box, straight from the list's text: no string per line until a line
// is drawn.
class SavedLinesModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    const ListLines& lines() const { return lines_; }
    // Loading lines clears the selection and the current line, as a reload does.
    void setLines(const ListLines& lines);
    // The same lines but one, changed in its place; the selection stays.
    void changeLine(const ListLines& lines, int row);

private:
    ListLines lines_;
};

// Draws a line of the list with its glyphs prepared once. The standard delegate lays every
// visible line out twice at every repaint (once to measure it, once to draw it), which made
// painting the list cost more than reading the whole file. Looks the same: the style still
// draws the background, the selection and the focus frame. Every line reads left to right
// with its remark isolated (displayedLine): a Hebrew remark or a direction control in it
// would otherwise reverse the numbers the user browses for.
class SavedLineDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const QStaticText& prepared(const QString& text, const QStyleOptionViewItem& opt) const;

    // The lines last drawn (a few screens of them): a reload or a scroll mostly shows the same
    // ones again.
    mutable QHash<QString, QStaticText> cache_;
    mutable QFont font_;
};

#include "ui/journal/savedlinesmodel.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QPainter>

#include <utility>

#include "core/journal/linedisplay.h"
#include "ui/controls/accessibility.h"

namespace {

// The most of a line the list draws: far more than its 800 pixels can show. A line of
// megabytes written into the file by hand would otherwise be laid out whole at every repaint.
constexpr qsizetype kDrawnChars = 2000;

}  // namespace

int SavedLinesModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(lines_.size());
}

QVariant SavedLinesModel::data(const QModelIndex& index, int role) const {
    // A screen reader reads a line as the list draws it, without the marks that steer the drawing.
    if (role == Qt::AccessibleTextRole)
        return withoutFormattingMarks(displayedLine(data(index, Qt::DisplayRole).toString()));
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= lines_.size()) return {};
    const QStringView line = lines_.at(index.row());
    if (line.size() <= kDrawnChars) return line.toString();
    // Not between the two halves of a character outside the basic plane.
    const qsizetype n = line[kDrawnChars - 1].isHighSurrogate() ? kDrawnChars - 1 : kDrawnChars;
    return line.first(n).toString();
}

void SavedLinesModel::setLines(const ListLines& lines) {
    beginResetModel();
    lines_ = lines;
    endResetModel();
}

void SavedLinesModel::changeLine(const ListLines& lines, int row) {
    lines_ = lines;
    emit dataChanged(index(row), index(row));
}

void SavedLineDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = std::exchange(opt.text, QString());
    const QWidget* w = opt.widget;
    QStyle* style = w ? w->style() : QApplication::style();
    // The current line gets a mark of its own, drawn below: the style's dotted line is faint,
    // and shows only while the list has the focus, not while the find field moves through it.
    const auto* view = qobject_cast<const QAbstractItemView*>(w);
    const bool current = view && view->currentIndex() == index;
    opt.state &= ~QStyle::State_HasFocus;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, p, w);
    if (current) {
        QPalette::ColorGroup markGroup = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        const QPalette::ColorRole markRole =
            opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;
        p->save();
        p->setPen(QPen(opt.palette.color(markGroup, markRole), 1));
        p->setBrush(Qt::NoBrush);
        p->drawRect(opt.rect.adjusted(0, 0, -1, -1));
        p->restore();
    }
    if (text.isEmpty()) return;

    // Where and in which colour the style puts an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w) + 1;
    const QRect box = opt.rect.adjusted(margin, 0, -margin, 0);
    QPalette::ColorGroup group = opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(opt.state & QStyle::State_Active)) group = QPalette::Inactive;
    const QPalette::ColorRole role =
        opt.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text;

    const QStaticText& glyphs = prepared(text, opt);
    // Centred as the style centres a line: its height cut to whole pixels.
    const int top = box.top() + (box.height() - int(QFontMetricsF(opt.font).height())) / 2;
    p->save();
    p->setClipRect(box, Qt::IntersectClip);
    p->setFont(opt.font);
    p->setPen(opt.palette.color(group, role));
    p->drawStaticText(box.left(), top, glyphs);
    p->restore();
}

const QStaticText& SavedLineDelegate::prepared(const QString& text, const QStyleOptionViewItem& opt) const {
    if (opt.font != font_ || cache_.size() > 256) {
        cache_.clear();
        font_ = opt.font;
    }
    auto it = cache_.find(text);
    if (it == cache_.end()) {
        QStaticText glyphs(displayedLine(text));
        glyphs.setTextFormat(Qt::PlainText);
        QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
        layout.setTextDirection(Qt::LeftToRight);
        layout.setWrapMode(QTextOption::NoWrap);
        glyphs.setTextOption(layout);
        glyphs.prepare(QTransform(), opt.font);
        it = cache_.insert(text, glyphs);
    }
    return *it;
}

/*
 * Shows what two journals do not share as a list of lines to tick, and reports the user's answer
 * through signals; the joining itself happens elsewhere. setOffer fills the window and keptLines
 * reads the ticks back in the order of the offer's lines, whatever order the rows are in. The flag
 * answered_ ties the merge button to closeEvent, so that one offer ends in a merge or a cancel,
 * not both.
 */
#include "ui/journal/mergewindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <utility>

#include "core/journal/linedisplay.h"
#include "core/journal/listfile.h"
#include "ui/controls/look.h"

namespace {

constexpr int kOfferedRole = Qt::UserRole + 1;  // the place in the offer's lines; -1 a heading

}  // namespace

MergeWindow::MergeWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("Lijst samenvoegen"));
    setFont(uiFont(13));
    resize(760, 480);

    fileLabel_ = new QLabel(this);
    fileLabel_->setFont(uiFont(13, true));
    fileLabel_->setWordWrap(true);
    fileLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    explanationLabel_ = new QLabel(this);
    explanationLabel_->setWordWrap(true);
    linesList_ = new QListWidget(this);
    linesList_->setAccessibleName(QStringLiteral("Regels die maar in een van beide staan"));
    linesList_->setUniformItemSizes(true);
    explanationLabel_->setBuddy(linesList_);

    mergeButton_ = new QPushButton(QStringLiteral("&Samenvoegen"), this);
    mergeButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("&Annuleren"), this);
    connect(mergeButton_, &QPushButton::clicked, this, [this] {
        // Set before the signal: a receiver may close the window at once, and closeEvent would
        // then report a cancel as well. The button itself leaves the window open.
        answered_ = true;
        emit mergeChosen();
    });
    // Goes through close(), so the button, Escape and the title bar all reach closeEvent, the one
    // place that emits cancelled.
    connect(cancelButton_, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(mergeButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(fileLabel_);
    layout->addWidget(explanationLabel_);
    layout->addWidget(linesList_, 1);
    layout->addLayout(buttons);
}

void MergeWindow::setOffer(const MergeOffer& offer) {
    offer_ = offer;
    // Makes a window that was already answered ready to report a cancel again.
    answered_ = false;
    const QString name = offer.conflictCopy ? QFileInfo(offer.otherName).fileName()
                                            : QDir::toNativeSeparators(offer.otherName);
    const QString when =
        offer.otherTime.isValid()
            ? QStringLiteral(" (gewijzigd %1)")
                  .arg(offer.otherTime.toString(QStringLiteral("d-M-yyyy HH:mm:ss")))
            : QString();
    fileLabel_->setText((offer.conflictCopy ? QStringLiteral("Conflictkopie: ")
                                            : QStringLiteral("Bestand: ")) +
                        name + when);
    const QString other = offer.conflictCopy ? QStringLiteral("de kopie") : QStringLiteral("het bestand");
    if (offer.lines.isEmpty()) {
        explanationLabel_->setText(
            QStringLiteral("In %1 staat niets dat niet al in ZirnaCards.txt staat.").arg(other) +
            (offer.conflictCopy ? QStringLiteral(" Samenvoegen ruimt de kopie op.") : QString()));
    } else {
        explanationLabel_->setText(
            QStringLiteral("Deze regels staan maar in een van beide. Aangevinkte regels komen in "
                           "ZirnaCards.txt te staan, niet aangevinkte niet; wat in beide staat, "
                           "blijft zoals het is.") +
            (offer.conflictCopy ? QStringLiteral(" Na het samenvoegen wordt de kopie verwijderd.")
                                : QString()));
    }

    // Deletes the old rows, so the pointers in items_ are invalid until the next statement
    // replaces them.
    linesList_->clear();
    // One slot per offered line, null until its row is made.
    items_ = QList<QListWidgetItem*>(offer.lines.size(), nullptr);
    const struct {
        OfferedLine::Side side;
        QString heading;
    } groups[] = {
        {OfferedLine::Side::Copy, QStringLiteral("Alleen in %1 (wordt toegevoegd):").arg(other)},
        {OfferedLine::Side::Journal, QStringLiteral("Alleen in ZirnaCards.txt (blijft staan):")},
    };
    for (const auto& group : groups) {
        bool any = false;
        for (qsizetype i = 0; i < offer.lines.size(); ++i) {
            const OfferedLine& line = offer.lines[i];
            if (line.side != group.side) continue;
            // The heading waits for the group's first line, so a side without lines gets none.
            if (!any) {
                auto* heading = new QListWidgetItem(group.heading, linesList_);
                // Without the selectable and checkable flags a heading can be neither chosen nor
                // ticked.
                heading->setFlags(Qt::ItemIsEnabled);
                heading->setFont(uiFont(13, true));
                heading->setData(kOfferedRole, -1);
                any = true;
            }
            QString text = displayedLine(line.text);
            if (line.deletedHere) text += QStringLiteral("   \u2014 hier gewist");
            auto* item = new QListWidgetItem(text, linesList_);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(line.keep ? Qt::Checked : Qt::Unchecked);
            item->setData(kOfferedRole, int(i));
            items_[i] = item;
        }
    }
    // Row 0 is a heading whenever there are rows, so row 1 is the first line.
    if (linesList_->count() > 1) linesList_->setCurrentRow(1);
}

QList<bool> MergeWindow::keptLines() const {
    QList<bool> kept;
    kept.reserve(items_.size());
    // A line without a row counts as not kept.
    for (QListWidgetItem* item : items_) kept << (item && item->checkState() == Qt::Checked);
    return kept;
}

// Null for a place outside the offer. The list widget owns the row, which lasts until the next
// setOffer.
QListWidgetItem* MergeWindow::itemOf(qsizetype i) const { return items_.value(i); }

void MergeWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    // The exchange marks the offer answered as it tests it, so closing a second time emits
    // nothing.
    if (!std::exchange(answered_, true)) emit cancelled();
}

void MergeWindow::keyPressEvent(QKeyEvent* event) {
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

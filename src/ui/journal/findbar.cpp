/*
 * Builds the bar at fixed places and shows a search's outcome in the strip under the field. That
 * strip holds the status line or the two boxes, which share the same spot, and showFound picks
 * between them from the query and hits it is given. The bar does no searching itself: a toggled
 * box only emits partsChosen.
 */
#include "ui/journal/findbar.h"

#include <QSignalBlocker>

#include "core/deck/deck.h"
#include "ui/controls/keepingedit.h"
#include "ui/controls/look.h"

FindBar::FindBar(QWidget* parent) : QWidget(parent) {
    setFont(uiFont(13));
    findLabel_ = new QLabel(QStringLiteral("Zoek:"), this);
    findLabel_->setGeometry(9, 8, 36, 16);
    // Far more than any search needs: a paste of a whole journal is cut at once, and the bar
    // says so, instead of a search for millions of characters.
    auto* field = new KeepingLineEdit(kFindLength, this);
    findField_ = field;
    findField_->setGeometry(48, 5, 332, 22);
    findField_->setPlaceholderText(QStringLiteral("kaartnummer, kaartnaam of tekst uit de opmerking"));
    findField_->setToolTip(QStringLiteral(
        "Een nummer (1..72) toont de leggingen met die kaart. Tekst zoekt woorden in de\n"
        "opmerkingen die zo beginnen (hoofdletters en accenten tellen niet); begint een\n"
        "kaartnaam zo, dan ook de leggingen met die kaart. Esc toont de lijst weer zoals ervoor."));
    findField_->setClearButtonEnabled(false);
    findLabel_->setBuddy(findField_);
    // The lambda uses statusLabel_, which is made further down; that works because it runs only on
    // a paste, after the constructor is done. The note stands until the next showFound writes over
    // it.
    connect(field, &KeepingLineEdit::pasteCut, this, [this](int keep) {
        statusLabel_->setText(pasteCutNote(keep));
        statusLabel_->setToolTip(statusLabel_->text());
        statusLabel_->show();
        findField_->setAccessibleDescription(statusLabel_->text());
    });
    closeButton_ = new QToolButton(this);
    closeButton_->setGeometry(387, 5, 22, 22);
    closeButton_->setText(QStringLiteral("\u2715"));
    closeButton_->setToolTip(QStringLiteral("Zoeken sluiten (Esc)"));
    closeButton_->setAccessibleName(QStringLiteral("Zoeken sluiten"));
    closeButton_->setCursor(Qt::PointingHandCursor);
    closeButton_->setFocusPolicy(Qt::NoFocus);

    statusLabel_ = new QLabel(this);
    statusLabel_->setGeometry(9, 31, 400, 18);
    statusLabel_->setFont(uiFont(12));
    cardBox_ = new QCheckBox(this);
    cardBox_->setGeometry(9, 31, 200, 18);
    remarkBox_ = new QCheckBox(this);
    remarkBox_->setGeometry(214, 31, 195, 18);
    // The boxes are checked before toggled is connected, so building the bar emits no partsChosen.
    for (QCheckBox* box : {cardBox_, remarkBox_}) {
        box->setFont(uiFont(12));
        box->setChecked(true);
        box->setFocusPolicy(Qt::NoFocus);  // Alt+A and Alt+O work from the field
        box->hide();
        connect(box, &QCheckBox::toggled, this, &FindBar::partsChosen);
    }
}

void FindBar::showFound(const LineQuery& query, const SearchHits& hits, bool kindsShown) {
    // One count above zero is enough: 3 lines by card and 0 by remark still show both boxes, the
    // second with 0. With both at zero the status line is shown instead.
    const bool both = query.kind == LineQuery::Kind::Both && kindsShown &&
                      (hits.byCard > 0 || hits.byRemark > 0);
    if (both) {
        // The ampersand makes Alt+A the key of this box, and Alt+O that of the other. mid(4)
        // leaves out the first four characters of the card's name; the tooltip has the names in
        // full.
        const QString cards =
            query.cards.size() == 1
                ? QStringLiteral("K&aart %1: %2").arg(CardNames[query.card].mid(4)).arg(hits.byCard)
                : QStringLiteral("K&aarten (%1): %2").arg(query.cards.size()).arg(hits.byCard);
        QStringList labels;
        for (int c : query.cards) labels << CardNames[c];
        cardBox_->setText(cards);
        cardBox_->setToolTip(QStringLiteral("Leggingen met ") + labels.join(QStringLiteral(", ")));
        remarkBox_->setText(QStringLiteral("In &opmerking: %1").arg(hits.byRemark));
        remarkBox_->setToolTip(
            QStringLiteral("Leggingen met een woord in de opmerking dat begint met \u201e%1\u201d")
                .arg(query.typed));
    }
    cardBox_->setVisible(both);
    remarkBox_->setVisible(both);
    // Made even when the boxes replace the label, since the field's description needs it too.
    const QString found = foundText(query, hits, kindsShown);
    statusLabel_->setVisible(!both);
    statusLabel_->setText(found);
    statusLabel_->setToolTip(found);
    // A screen reader reads the field's description as the user types.
    findField_->setAccessibleDescription(found);
}

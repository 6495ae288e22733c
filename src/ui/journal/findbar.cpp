#include "ui/journal/findbar.h"

#include "ui/controls/look.h"

FindBar::FindBar(QWidget* parent) : QWidget(parent) {
    setFont(UiFont(13));
    lbZoek = new QLabel(QStringLiteral("Zoek:"), this);
    lbZoek->setGeometry(9, 8, 36, 16);
    edZoek = new QLineEdit(this);
    edZoek->setGeometry(48, 5, 332, 22);
    edZoek->setPlaceholderText(QStringLiteral("kaartnummer, kaartnaam of tekst uit de opmerking"));
    edZoek->setToolTip(QStringLiteral(
        "Een nummer (1..72) of kaartnaam toont de leggingen met die kaart;\n"
        "andere tekst zoekt in de opmerkingen. Esc toont de lijst weer zoals ervoor."));
    edZoek->setClearButtonEnabled(false);
    lbZoek->setBuddy(edZoek);
    btSluit = new QToolButton(this);
    btSluit->setGeometry(387, 5, 22, 22);
    btSluit->setText(QStringLiteral("\u2715"));
    btSluit->setToolTip(QStringLiteral("Zoeken sluiten (Esc)"));
    btSluit->setAccessibleName(QStringLiteral("Zoeken sluiten"));
    btSluit->setCursor(Qt::PointingHandCursor);
    btSluit->setFocusPolicy(Qt::NoFocus);
}

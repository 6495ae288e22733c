/*
 * Runs the window for nine cards, a square whose corners can be hidden to leave a cross of five.
 * NineBinding gives the grid its view of the widgets, while NineGrid holds the rules. Box edits,
 * check boxes and drawing buttons pass through short handlers to grid_; when the grid changes a
 * check box through the binding, the signal leads back into those handlers. A show made by the
 * program fills the cells from the line of five if NineFromFive is set, otherwise from the day
 * spread. Hiding puts the cells back in start order, so hide() has to come before another window
 * reads them.
 */
#include "spreads/kruis9.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QShowEvent>
#include <QSignalBlocker>

#include "app/seams.h"
#include "app/sharedstate.h"
#include "app/windows.h"
#include "controls/fittext.h"
#include "controls/keypreview.h"
#include "controls/look.h"
#include "controls/onscreen.h"
#include "dayspread/dagkaart.h"
#include "dayspread/windowpicture.h"
#include "help/info.h"
#include "savedlist/history.h"
#include "savedlist/savespread.h"
#include "spreads/lijn5.h"

NineBinding::NineBinding(TForm3* form) : BoundCells<NineCells>(form), form_(form) {}

void NineBinding::revealCellPicture(int n) { picture[n]->show(); }

void NineBinding::setCornerVisible(int n, bool visible) {
    edit[n]->setVisible(visible);
    picture[n]->setVisible(visible);
    label[n]->setVisible(visible);
}

bool NineBinding::crossMode() const { return form_->cbKruis->isChecked(); }
// setChecked emits toggled on a change of state and is silent otherwise. A change made by the grid
// therefore comes back through cbKruisClick to ApplyKruis, while setting the present state again
// runs nothing.
void NineBinding::setCrossMode(bool on) { form_->cbKruis->setChecked(on); }
bool NineBinding::zirnaOrder() const { return form_->cbZirna->isChecked(); }
void NineBinding::setZirnaOrder(bool on) { form_->cbZirna->setChecked(on); }
// Starts at -1: the constructor selects no entry, though it shows the text of entry 0. The result
// cannot be used as an index unchecked.
int NineBinding::themeIndex() const { return form_->cbThema->currentIndex(); }

void NineBinding::selectTheme(int index) {
    // A selection made by the program is no choice of the user's.
    const QSignalBlocker quiet(form_->cbThema);
    form_->cbThema->setCurrentIndex(index);
    form_->cbThema->lineEdit()->setCursorPosition(0);  // the start of the text in sight
}

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window), cells_(this), grid_(cells_) {
    setWindowTitle(QStringLiteral("9-Kaart Kruis+Vierkant"));
    SetUpSpreadWindow(this, 494, 542, 740, 249);

    GradientPanel1 = NewGradientPanel(this, QRect(-1, 0, 501, 553), RGBColor(166, 202, 240),
                                      RGBColor(255, 251, 240), 64, TDirection::LeftToRight);

    const int column[] = {10, 127, 240};
    const int row[] = {11, 186, 361};
    const QPoint imagePos[] = {{16, 15},  {133, 17},  {246, 17},  {16, 190}, {133, 192},
                               {246, 192}, {16, 365}, {133, 367}, {246, 367}};
    const QPoint labelPos[] = {{16, 171},  {133, 171}, {246, 171}, {21, 349}, {134, 347},
                               {247, 347}, {16, 522},  {133, 522}, {246, 522}};
    const int editColumn[] = {383, 412, 442};
    const int editRow[] = {77, 102, 127};
    QFrame** bevels[] = {&Bevel1, &Bevel2, &Bevel3, &Bevel4, &Bevel5,
                         &Bevel6, &Bevel7, &Bevel8, &Bevel9};
    CardPicture** images[] = {&Image1, &Image2, &Image3, &Image4, &Image5,
                              &Image6, &Image7, &Image8, &Image9};
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5,
                         &Label6, &Label7, &Label8, &Label9};
    QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5,
                           &Edit6, &Edit7, &Edit8, &Edit9};
    // Row is i / 3 and column is i % 3: i = 5, cell 6, takes column[2] and row[1], so its frame
    // sits at (240, 186) and its picture at (246, 192). The frames are made before the pictures
    // because later siblings lie on top; in the other order they would cover the cards.
    for (int i = 0; i < 9; ++i) {
        auto* bevel = new QFrame(this);
        bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        bevel->setGeometry(column[i % 3], row[i / 3], 115, 160);
        *bevels[i] = bevel;
    }
    for (int i = 0; i < 9; ++i) {
        const int n = i + 1;
        *images[i] = NewCardPicture(this, imagePos[i].x(), imagePos[i].y());
        (*images[i])->setHint(DesignHint(n));
        *labels[i] = NewLabel(this, QStringLiteral("---"), QRect(labelPos[i], QSize(103, 14)));
        (*labels[i])->setAlignment(Qt::AlignCenter);
        (*labels[i])->setFont(UiFont(11));
        SetTextColor(*labels[i], n == 5 ? Colors::Purple : Colors::Blue);
        cells_.picture[n] = *images[i];
        cells_.label[n] = *labels[i];
    }
    // The boxes form a small copy of the card square: cell 8 sits at x 412, y 127. They come after
    // the pictures and labels, so cells_ is complete for a cell when its textChanged is connected.
    for (int i = 0; i < 9; ++i) {
        const int n = i + 1;
        *edits[i] = NewNumberBox(this, editColumn[i % 3], editRow[i / 3]);
        (*edits[i])->setAccessibleName(QStringLiteral("Vak %1").arg(n));
        cells_.edit[n] = *edits[i];
        connect(*edits[i], &QLineEdit::textChanged, this, [this, n] { ApplyCardEdit(n); });
    }
    Edit5->installEventFilter(this);

    btRandom = NewButton(this, QStringLiteral("Rnd"), QRect(375, 11, 35, 25));
    SetHint(btRandom, QStringLiteral("Trek de Kaarten!"));
    btRandom->setFocusPolicy(Qt::ClickFocus);
    btRandom->setAccessibleName(QStringLiteral("Trek de kaarten"));

    cbZirna = new QCheckBox(QStringLiteral("Zirna"), this);
    cbZirna->setGeometry(375, 50, 65, 20);
    SetHint(cbZirna, QStringLiteral("Volgorde vlgs Zirna"));
    cbZirna->setAccessibleName(QStringLiteral("Volgorde volgens Zirna"));

    btWissen = NewFlatButton(this, QStringLiteral("X"), QRect(448, 48, 22, 22));
    SetButtonFont(btWissen, 13, true, Colors::Red);
    SetHint(btWissen, QStringLiteral("Maak alle vakjes leeg"));
    btWissen->setAccessibleName(QStringLiteral("Wis alle kaarten"));

    btHome = NewHomeButton(this, 460, 5);

    cbKruis = new QCheckBox(QStringLiteral("Kruislegging"), this);
    cbKruis->setGeometry(375, 154, 94, 20);
    SetHint(cbKruis, QStringLiteral("Verberg Hoeken in het Vierkant"));
    cbKruis->setFocusPolicy(Qt::ClickFocus);
    cbKruis->setCursor(Qt::PointingHandCursor);

    btHoeken = NewButton(this, QStringLiteral("Hoeken uittellen"), QRect(375, 186, 100, 25));
    SetHint(btHoeken, QStringLiteral("Hoek = 2 aangrenzende kaarten  uitgeteld."));
    btHoeken->setFocusPolicy(Qt::ClickFocus);

    Label10 = NewLabel(this, QStringLiteral("Thema Kaart"), QRect(383, 241, 82, 16));
    SetButtonFont(Label10, 13, true, Colors::Blue);

    cbThema = new QComboBox(this);
    cbThema->setGeometry(374, 263, 103, 24);
    cbThema->setEditable(true);
    cbThema->setInsertPolicy(QComboBox::NoInsert);
    for (int i = 0; i < static_cast<int>(kThemes.size()); ++i) cbThema->addItem(ThemeItem(i));
    cbThema->setMaxVisibleItems(static_cast<int>(kThemes.size()));
    // Adding the first item to an empty list selects it, so the selection is cleared here. The
    // edit text is set afterwards to show the first theme unselected; in the other order
    // setCurrentIndex(-1) would wipe that text.
    cbThema->setCurrentIndex(-1);
    cbThema->setEditText(ThemeItem(0));
    cbThema->lineEdit()->setCursorPosition(0);
    cbThema->setFocusPolicy(Qt::ClickFocus);
    cbThema->setCursor(Qt::PointingHandCursor);
    cbThema->setAccessibleName(QStringLiteral("Thema Kaart"));

    btHelp = NewFlatButton(this, QStringLiteral("?"), QRect(411, 307, 30, 30));
    SetButtonFont(btHelp, 16, true, Colors::Blue);
    SetHint(btHelp, QStringLiteral("Help"));
    btHelp->setAccessibleName(QStringLiteral("Help"));

    btGoLijn5 = NewButton(this, QStringLiteral("<< Lijn van 5"), QRect(375, 365, 100, 25));
    SetButtonFont(btGoLijn5, 13, true, Colors::Red);
    SetHint(btGoLijn5, QStringLiteral("Neem mee naar Lijn van 5"));
    btGoLijn5->setAccessibleName(QStringLiteral("Terug naar Lijn van 5"));

    btKopie = NewButton(this, QStringLiteral("Kopieer Tekst"), QRect(375, 396, 100, 25));
    SetHint(btKopie, QStringLiteral("Kopieer naar Klembord"));
    btOpen = NewButton(this, QStringLiteral("Open Lijst"), QRect(375, 427, 100, 25));
    SetHint(btOpen, QStringLiteral("Open de opgeslagen lijst"));
    btBewaar = NewButton(this, QStringLiteral("Bewaar"), QRect(375, 458, 100, 25));
    SetHint(btBewaar, QStringLiteral("Bewaar de legging in de Lijst"));

    lbUitkomst = NewOpgeteldLabel(this, QRect(374, 494, 106, 16),
                                  QStringLiteral("Kaarten Uitgeteld"));
    lbUitkomst->setAlignment(Qt::AlignCenter);
    cells_.opgeteld = lbUitkomst;

    btScherm = NewButton(this, QStringLiteral("*"), QRect(469, 515, 20, 20));
    SetButtonFont(btScherm, 20, true, Colors::Purple);
    SetHint(btScherm, QStringLiteral("Kopieer Plaatjes naar het Klembor"));
    btScherm->setAccessibleName(QStringLiteral("Kopieer afbeelding naar klembord"));
    btScherm->setFocusPolicy(Qt::ClickFocus);

    for (QPushButton* b : {btRandom, btHome, btHoeken, btGoLijn5, btKopie, btOpen, btBewaar,
                           btScherm})
        b->setCursor(Qt::PointingHandCursor);

    QWidget* order[] = {Edit1, Edit2, Edit3, Edit4, Edit5,    Edit6,    Edit7,
                        Edit8, Edit9, btOpen, btKopie, btBewaar, btGoLijn5, cbZirna};
    // Links neighbours in pairs. The bound i + 1 stops before the last entry, which has no
    // successor: 14 widgets make 13 links.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) setTabOrder(order[i], order[i + 1]);

    connect(btRandom, &QPushButton::clicked, this, &TForm3::btRandomClick);
    connect(cbZirna, &QCheckBox::toggled, this, &TForm3::cbZirnaClick);
    connect(btWissen, &QToolButton::clicked, this, &TForm3::btWissenClick);
    connect(btHome, &QPushButton::clicked, this, &TForm3::btHomeClick);
    connect(cbKruis, &QCheckBox::toggled, this, &TForm3::cbKruisClick);
    connect(btHoeken, &QPushButton::clicked, this, &TForm3::btHoekenClick);
    // Only the user's pick runs the theme; a selection from code runs nothing.
    connect(cbThema, &QComboBox::activated, this, &TForm3::cbThemaChange);
    connect(btHelp, &QToolButton::clicked, this, &TForm3::btHelpClick);
    connect(btGoLijn5, &QPushButton::clicked, this, &TForm3::btGoLijn5Click);
    connect(btKopie, &QPushButton::clicked, this, &TForm3::btKopieClick);
    connect(btOpen, &QPushButton::clicked, this, &TForm3::btOpenClick);
    connect(btBewaar, &QPushButton::clicked, this, &TForm3::btBewaarClick);
    connect(btScherm, &QPushButton::clicked, this, &TForm3::btSchermClick);

    // The predicate tells NineArrowTarget which boxes are hidden, as the corners are in cross
    // mode. isHidden() looks at the box's own state; isVisible() would also be false for a shown
    // box while the window itself is not on screen.
    auto* ring = new ArrowRing(this, [this](int box, bool right) {
        return cells_.edit[NineArrowTarget(box, right,
                                           [this](int n) { return cells_.edit[n]->isHidden(); })];
    });
    for (int n = 1; n <= 9; ++n) ring->add(cells_.edit[n], n);
    new KeyPreview(this, [this](QKeyEvent* e) { FormKeyDown(e); });
    KeepOnScreen(this);
    FitCaptions(this);

    Edit1->setFocus();
}

// QLineEdit has no clicked signal, so the constructor installs the window as a filter on Edit5 and
// a left press is caught here. The event type is tested before the cast, which is valid for mouse
// events alone. Returning the base class result lets the press go on to the box, which still
// places its cursor.
bool TForm3::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit5 && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Edit5Click();
    return QWidget::eventFilter(watched, event);
}

void TForm3::btKopieClick() {
    QGuiApplication::clipboard()->setText(grid_.CopyText(Today()));
    // In cross mode box 1 is a hidden corner and cannot take the focus, so box 2, the top of the
    // cross, gets it.
    cells_.focusCell(cbKruis->isChecked() ? 2 : 1);
}

void TForm3::btSchermClick() { CopyWindowPicture(this, 0, 128); }

void TForm3::btOpenClick() {
    Verleden->OpenWithKinds(false, false, true);
}

void TForm3::btBewaarClick() {
    // All nine cells, hidden corners included.
    SaveSpreadOfBoxes(cells_.edit, 9, QStringLiteral("9-Kaart"), false, false, true);
}

// hide() must come first: it runs FormHide, which takes the cells out of Zirna order, and Form2
// then copies boxes 4, 5, 6, 2 and 8 during its show(). With the calls swapped it would copy the
// reordered cards.
void TForm3::btGoLijn5Click() {
    hide();
    SpreadRoute = 8;
    Form2->show();
}

void TForm3::btHelpClick() { HelpInfo->ShowHelp(); }

// Unchecking the box before hiding runs ApplyKruis through cbKruisClick, so the window is back in
// square mode for its next show.
void TForm3::btHomeClick() {
    cbKruis->setChecked(false);
    hide();
    Form1->show();
}

void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void TForm3::FormShow() {
    rng().reseed();
    Form1->hide();
    if (NineFromFive) {
        // The empty first entry shifts the texts so that box n of the line sits at index n, like
        // the 1-based cells.
        grid_.FillFromLineOfFive({QString(), Form2->Edit1->text(), Form2->Edit2->text(),
                                  Form2->Edit3->text(), Form2->Edit4->text(),
                                  Form2->Edit5->text()});
    } else {
        grid_.FillFromDaySpread(Form1->Day.DayCards);
    }
    // The flag serves one show: left set, a later opening from the main window would again take
    // the line of five instead of the day spread.
    NineFromFive = false;
    // Showing the window emits no toggled, so the cross or square state kept from last time is
    // applied by hand.
    grid_.ApplyKruis();
    TakeCarriedSave();
    Verleden->NarrowToKinds(false, false, true);
}

// hide() delivers this event before it returns, which is why btGoLijn5Click can rely on the
// restored order. Minimizing gives a spontaneous event and leaves the Zirna order as it is.
void TForm3::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) FormHide();
}

void TForm3::FormHide() {
    // The other windows read the cells in their start order.
    cbZirna->setChecked(false);
}

void TForm3::FormKeyDown(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Home:
            // Cross mode stays as it is.
            hide();
            Form1->show();
            break;
        case Qt::Key_Escape:
            Form1->close();
            break;
        // In cross mode ClearNine leaves the hidden corners filled, and btBewaarClick still saves
        // them.
        case Qt::Key_Delete:
            grid_.ClearNine();
            break;
        case Qt::Key_End:
            btOpenClick();
            break;
        default:
            break;
    }
}

void TForm3::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (Form1) Form1->close();
}

/*
 * Shows a print job before it goes to paper, in one of two modal dialogs, chosen by whether the
 * job can lay out its pages by itself. If it can, the pages are laid out first and a scrolling
 * view draws those in sight; the dialog around it holds the current layout and pages and replaces
 * both together when the paper or orientation changes. If it cannot, Qt's own preview has the
 * whole job painted, and its tool bar is fitted with keys, names and a save button. Both block the
 * caller until closed, so their handlers may refer to the caller's objects.
 */
#include "ui/printpreview/printpreview.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHash>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Enter presses a focused tool button, as Space does and as Enter presses the program's buttons.
class EnterClicks : public QObject {
public:
    using QObject::QObject;

protected:
    // Works on tool buttons alone: the cast below takes it for granted that the watched object is
    // a QToolButton. The keypad's Enter arrives with KeypadModifier set, so that one flag is let
    // through; with Ctrl, Shift or Alt held the key goes on to the button untouched.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
            (key->modifiers() & ~Qt::KeypadModifier)) {
            return false;
        }
        static_cast<QToolButton*>(watched)->click();
        return true;
    }
};

// Qt's preview keeps its tool bar out of the Tab order and leaves its fields unnamed: every
// button is made a Tab stop named by its action, the fields and the page view get Dutch names,
// and the actions that matter get keys (told in their tool tips). The actions are found by
// their texts as Qt's own translation gives them.
void makeReachable(QPrintPreviewDialog& dialog, QToolBar* bar) {
    // Looks a text up in the context of Qt's own dialog, so the comparison below follows the
    // loaded translation; with none loaded the English text comes back unchanged.
    const auto qt = [](const char* text) {
        return QCoreApplication::translate("QPrintPreviewDialog", text);
    };
    const struct {
        const char* text;
        QKeySequence key;
    } keys[] = {
        {"Print", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"Page setup", QKeySequence(Qt::CTRL | Qt::Key_U)},
        {"Next page", QKeySequence(Qt::Key_PageDown)},
        {"Previous page", QKeySequence(Qt::Key_PageUp)},
        {"First page", QKeySequence(Qt::CTRL | Qt::Key_Home)},
        {"Last page", QKeySequence(Qt::CTRL | Qt::Key_End)},
        {"Zoom in", QKeySequence(Qt::CTRL | Qt::Key_Plus)},
        {"Zoom out", QKeySequence(Qt::CTRL | Qt::Key_Minus)},
        {"Portrait", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P)},
        {"Landscape", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L)},
    };
    for (QAction* action : bar->actions()) {
        for (const auto& k : keys) {
            if (action->text() != qt(k.text)) continue;
            action->setShortcut(k.key);
            action->setShortcutContext(Qt::WindowShortcut);
            action->setToolTip(action->text() + QStringLiteral(" (") +
                               k.key.toString(QKeySequence::NativeText) + QLatin1Char(')'));
        }
        // Separators and the fields in the bar are no tool buttons, so the cast gives null for
        // them and they are passed over.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            button->setFocusPolicy(Qt::StrongFocus);
            // The filter is a child of its button and is deleted with it.
            button->installEventFilter(new EnterClicks(button));
            QString name = action->text();
            name.remove(QLatin1Char('&'));
            button->setAccessibleName(name);
        }
    }
    // The zoom and page fields of the bar, and the page view.
    for (QLineEdit* field : bar->findChildren<QLineEdit*>()) {
        // The field inside the zoom box is a child of the combo box, which tells it apart from the
        // page number's field. Box and inner field are both named, so that a screen reader finds a
        // name on either.
        if (qobject_cast<QComboBox*>(field->parentWidget())) {
            field->setAccessibleName(QStringLiteral("Zoomfactor"));
            field->parentWidget()->setAccessibleName(QStringLiteral("Zoomfactor"));
        } else {
            field->setAccessibleName(QStringLiteral("Paginanummer"));
        }
    }
    if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) {
        view->setAccessibleName(QStringLiteral("Paginavoorbeeld"));
        for (QWidget* inner : view->findChildren<QWidget*>()) {
            if (inner->focusPolicy() != Qt::NoFocus) inner->setAccessibleName(QStringLiteral("Paginavoorbeeld"));
        }
    }
}

// The pages of a long job one under the other, each drawn when it first comes in sight and
// kept while it stays near: a list of thousands of pages shows its first page at once.
class PageView : public QAbstractScrollArea {
public:
    // setPages runs before the view has its real size, so the zoom worked out here is provisional
    // and resizeEvent fits it again. onCurrentPage is still empty at this time, so nobody is told
    // of the first page.
    PageView(const PageByPage& pages, const QPageLayout& layout, QWidget* parent)
        : QAbstractScrollArea(parent) {
        setPages(pages, layout);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(QStringLiteral("Paginavoorbeeld"));
        viewport()->setAccessibleName(QStringLiteral("Paginavoorbeeld"));
        viewport()->setAutoFillBackground(false);
        verticalScrollBar()->setSingleStep(20);
        horizontalScrollBar()->setSingleStep(20);
    }

    std::function<void(int)> onCurrentPage;  // told the page at the top of the view

    // New pages (another paper or orientation): drawn anew, from the first.
    void setPages(const PageByPage& pages, const QPageLayout& layout) {
        // The paper's size comes before setFit, which divides by it. The images are dropped here
        // by hand, because setZoom leaves them alone when the zoom comes out the same.
        pages_ = pages;
        paper_ = layout.fullRect(QPageLayout::Point).size();
        printable_ = layout.paintRect(QPageLayout::Point);
        images_.clear();
        // No page is current for a moment: with -1 here, updateCurrent sees a change even if page
        // 0 was in view before, and tells onCurrentPage of the new first page.
        current_ = -1;
        if (fit_ != Fit::None) {
            setFit(fit_);
        } else {
            updateBars();
        }
        setCurrentPage(0);
        viewport()->update();
    }

    int pageCount() const { return pages_.count; }
    int currentPage() const { return current_; }

    void setCurrentPage(int page) {
        // The page asked for may be out of range: the -1 that setPages leaves in current_ comes in
        // through setZoom and becomes 0. Without pages the inner max keeps the upper limit at 0,
        // since clamp needs it no lower than the lower one.
        page = std::clamp(page, 0, std::max(pages_.count - 1, 0));
        // The gap above the page stays in sight. The value for page p is then p times the page's
        // height plus gap, which updateCurrent turns back into p.
        verticalScrollBar()->setValue(pageTop(page) - kGap);
        // Called by hand, as setValue with an unchanged value scrolls nothing and scrollContentsBy
        // is then not run.
        updateCurrent();
    }
    void fitWidth() { setFit(Fit::Width); }
    void fitPage() { setFit(Fit::Page); }
    // A zoom chosen by hand ends the fitting, so a later resize keeps it.
    void zoomBy(double factor) {
        fit_ = Fit::None;
        setZoom(zoom_ * factor);
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        if (fit_ != Fit::None) setFit(fit_);
        else updateBars();
    }
    // Nothing is shifted: paintEvent reads both bars itself and draws the viewport anew, from kept
    // images where it has them.
    void scrollContentsBy(int, int) override {
        viewport()->update();
        updateCurrent();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter painter(viewport());
        painter.fillRect(viewport()->rect(), palette().color(QPalette::Dark));
        const int top = verticalScrollBar()->value();
        const QSize size = pageSize();
        // Centred when there is room, otherwise with a gap at the left, and moved by the sideways
        // scroll. Unscrolled, a page 600 wide starts at 150 in a viewport of 900, and at 16 in one
        // of 500.
        const int left = std::max(kGap, (viewport()->width() - size.width()) / 2) -
                         horizontalScrollBar()->value();
        // The first page that can be in sight, found by division instead of walking the list. With
        // pages 800 high the step is 816: at scroll 1000, 984 / 816 gives page 1, which runs from
        // 832 to 1632, while page 0 ended at 816.
        const int first = std::max(0, (top - kGap) / (size.height() + kGap));
        for (int p = first; p < pages_.count; ++p) {
            const int y = pageTop(p) - top;
            if (y > viewport()->height()) break;
            const QRect place(QPoint(left, y), size);
            painter.fillRect(place.translated(3, 3), QColor(0, 0, 0, 90));
            // pageImage hands out a reference into images_, good only until the hash changes. It
            // is used up here before the next page is asked for, and the clearing out below waits
            // until the drawing is done.
            painter.drawImage(place.topLeft(), pageImage(p));
            painter.setPen(QColor(90, 90, 90));
            // A one-pixel outline falls one pixel outside its rectangle at the right and bottom;
            // the adjustment keeps it on the page.
            painter.drawRect(place.adjusted(0, 0, -1, -1));
        }
        // Pages far out of sight are let go: a long list holds a handful at a time.
        for (auto it = images_.begin(); it != images_.end();) {
            // With first at 10, pages 4 to 16 stay. erase returns the next entry, so the iterator
            // is not moved on a second time in that branch.
            if (std::abs(it.key() - first) > 6) it = images_.erase(it);
            else ++it;
        }
    }

private:
    enum class Fit { None, Width, Page };
    static constexpr int kGap = 16;

    // In the viewport's pixels, not the device's, and rounded to whole ones. The page tops, the
    // bars and the images all build on this one size, so they agree with each other.
    QSize pageSize() const {
        return QSize(int(std::lround(paper_.width() * zoom_)), int(std::lround(paper_.height() * zoom_)));
    }
    // With pages 842 high, page 0 starts at 16 and page 1 at 874.
    int pageTop(int page) const { return kGap + page * (pageSize().height() + kGap); }

    // A gap is left free on both sides, hence twice kGap: a viewport 627 wide and paper of 595
    // points give (627 - 32) / 595 = 1.0. For the whole page the smaller of the two zooms is
    // taken, so that width and height both fit.
    void setFit(Fit fit) {
        fit_ = fit;
        const double byWidth = (viewport()->width() - 2.0 * kGap) / paper_.width();
        const double byHeight = (viewport()->height() - 2.0 * kGap) / paper_.height();
        setZoom(fit == Fit::Width ? byWidth : std::min(byWidth, byHeight));
        // setZoom returns early when the zoom is unchanged, so the page is put at the top here in
        // either case.
        if (fit == Fit::Page) setCurrentPage(current_);
    }
    void setZoom(double zoom) {
        // Screen pixels per point, in steps a device's whole dots per inch can express.
        zoom = std::clamp(zoom, 0.1, 8.0);
        // The zoom becomes a whole number of 72nds: 1.3 gives 93.6, rounded to 94, so about
        // 1.3056. pageImage sets a resolution of zoom times 72 dots per inch, which is thereby a
        // whole number.
        zoom = std::max(1.0, std::round(zoom * 72.0)) / 72.0;
        if (zoom == zoom_) return;
        // Read before updateBars, as a new range can move the scroll bar and so change current_
        // through scrollContentsBy. The range in turn must be set before setCurrentPage, because a
        // bar cuts a value off at its maximum.
        const int page = current_;
        zoom_ = zoom;
        images_.clear();
        updateBars();
        setCurrentPage(page);
        viewport()->update();
    }
    // The full height is a gap above each page and one below the last. Three pages 842 high make
    // 16 + 3 * 858 = 2590, so in a viewport of 900 the bar runs to 1690. Where all fits the
    // maximum is 0.
    void updateBars() {
        const QSize size = pageSize();
        const int height = kGap + pages_.count * (size.height() + kGap);
        verticalScrollBar()->setRange(0, std::max(0, height - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        horizontalScrollBar()->setRange(0, std::max(0, size.width() + 2 * kGap - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
    }
    // The current page is the one whose top lies nearest to the scroll position. With a step of
    // 858, scroll 428 still gives page 0 and 429 gives page 1.
    void updateCurrent() {
        const int step = pageSize().height() + kGap;
        const int page = std::clamp((verticalScrollBar()->value() + step / 2) / std::max(step, 1), 0,
                                    std::max(pages_.count - 1, 0));
        if (page == current_) return;
        // Stored before the call, so that a listener asking currentPage gets the new page.
        current_ = page;
        if (onCurrentPage) onCurrentPage(page);
    }
    // The page as the paper shows it, at the zoom and the screen's density.
    const QImage& pageImage(int page) {
        auto it = images_.find(page);
        if (it != images_.end()) return *it;
        // The image has the device's pixels while its painter works in the viewport's: at ratio 2
        // a page of 595 by 842 becomes an image of 1190 by 1684 that is still drawn as 595 by 842.
        const double ratio = devicePixelRatioF();
        QImage image(pageSize() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        // Its resolution makes the pages' own units come out at the zoom.
        const int dotsPerMeter = int(std::lround(zoom_ * 72.0 / 0.0254));
        // At zoom 1.0 this is 72 / 0.0254, rounded to 2835 dots per metre, or 72 per inch. The
        // device ratio is left out, as the painter already scales by it.
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            // The page is painted from the corner of its printable area, which leaves room for the
            // margins. Without a paint function the page stays blank.
            painter.translate(printable_.topLeft() * zoom_);
            if (pages_.paint) pages_.paint(painter, image, page);
        }
        // How many pages have been drawn, for those who watch the preview from outside.
        setProperty("paintedPages", ++painted_);
        return *images_.insert(page, image);
    }

    PageByPage pages_;
    QSizeF paper_;       // in points
    QRectF printable_;   // in points
    double zoom_ = 1.0;  // screen pixels per point
    Fit fit_ = Fit::Width;
    // Counted from 0; -1 while setPages replaces the pages.
    int current_ = 0;
    int painted_ = 0;
    // By page number, drawn at zoom_: a change of zoom or pages must empty it.
    QHash<int, QImage> images_;
};

// The icon theme goes first; where it lacks the name, the images Qt carries for its own preview
// are used.
QIcon previewIcon(const char* name) {
    const QString base = QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/") +
                         QLatin1String(name);
    QIcon fallback;
    fallback.addFile(base + QStringLiteral("-24.png"), QSize(24, 24));
    fallback.addFile(base + QStringLiteral("-32.png"), QSize(32, 32));
    return QIcon::fromTheme(QLatin1String(name), fallback);
}

// A tool button of the bar reachable by Tab, pressed by Enter, named by its action.
QAction* addTool(QToolBar* bar, const QString& text, const char* icon, const QKeySequence& key) {
    QAction* action = bar->addAction(previewIcon(icon), text);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    QString tip = text;
    // The dots stay in the action's text but are kept out of the tool tip and the name read aloud.
    tip.remove(u'\u2026');
    action->setToolTip(key.isEmpty() ? tip
                                     : tip + QStringLiteral(" (") + key.toString(QKeySequence::NativeText) +
                                           QLatin1Char(')'));
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(new EnterClicks(button));
        button->setAccessibleName(tip);
    }
    return action;
}

// The preview of a job whose pages are drawn one at a time: printing and saving make all of
// them, as the other preview does.
void pageByPagePreview(QWidget* parent, const PrintJob& job, const PageByPage& firstPages,
                       const std::function<bool()>& savePdf, const QPageLayout& firstLayout) {
    // Copies, since another paper or orientation replaces both. The handlers below hold references
    // to them, which works because exec does not return before the dialog closes.
    QPageLayout layout = firstLayout;
    PageByPage pages = firstPages;
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Afdrukvoorbeeld \u2013 %1").arg(job.title));
    auto* box = new QVBoxLayout(&dialog);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    auto* bar = new QToolBar(&dialog);
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    auto* view = new PageView(pages, layout, &dialog);
    view->setObjectName(QStringLiteral("pageView"));
    box->addWidget(bar);
    box->addWidget(view, 1);

    QAction* print = addTool(bar, QStringLiteral("Afdrukken\u2026"), "printer", QKeySequence(Qt::CTRL | Qt::Key_P));
    print->setObjectName(QStringLiteral("printAction"));
    QAction* setup = addTool(bar, QStringLiteral("Pagina-instelling"), "page-setup", QKeySequence(Qt::CTRL | Qt::Key_U));
    QAction* save = bar->addAction(QStringLiteral("Opslaan als PDF\u2026"));
    save->setObjectName(QStringLiteral("savePdfAction"));
    save->setToolTip(QStringLiteral("Opslaan als PDF-bestand (Ctrl+S)"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(save))) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFocusPolicy(Qt::StrongFocus);
        button->installEventFilter(new EnterClicks(button));
        button->setAccessibleName(QStringLiteral("Opslaan als PDF"));
    }
    bar->addSeparator();
    QAction* fitWidth = addTool(bar, QStringLiteral("Passend in breedte"), "zoom-fit-width", {});
    QAction* fitPage = addTool(bar, QStringLiteral("Hele pagina"), "zoom-fit-page", {});
    QAction* zoomIn = addTool(bar, QStringLiteral("Inzoomen"), "zoom-in", QKeySequence(Qt::CTRL | Qt::Key_Plus));
    QAction* zoomOut = addTool(bar, QStringLiteral("Uitzoomen"), "zoom-out", QKeySequence(Qt::CTRL | Qt::Key_Minus));
    bar->addSeparator();
    QAction* portrait = addTool(bar, QStringLiteral("Staand"), "layout-portrait",
                                QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    QAction* landscape = addTool(bar, QStringLiteral("Liggend"), "layout-landscape",
                                 QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    portrait->setCheckable(true);
    landscape->setCheckable(true);
    bar->addSeparator();
    QAction* first = addTool(bar, QStringLiteral("Eerste pagina"), "go-first", QKeySequence(Qt::CTRL | Qt::Key_Home));
    QAction* previous = addTool(bar, QStringLiteral("Vorige pagina"), "go-previous", QKeySequence(Qt::Key_PageUp));
    auto* pageField = new QLineEdit(bar);
    pageField->setObjectName(QStringLiteral("pageField"));
    pageField->setAccessibleName(QStringLiteral("Paginanummer"));
    auto* validator = new QIntValidator(1, 1, pageField);
    pageField->setValidator(validator);
    pageField->setAlignment(Qt::AlignRight);
    bar->addWidget(pageField);
    auto* countLabel = new QLabel(bar);
    countLabel->setObjectName(QStringLiteral("pageCountLabel"));
    bar->addWidget(countLabel);
    // Also puts the two orientation buttons right after a click has toggled them; setChecked does
    // not emit triggered, so no new layout is set off. For 120 pages the field takes 3 digits and
    // is as wide as 4 zeros plus 12 pixels.
    const auto showCount = [pageField, validator, countLabel, portrait, landscape](int count, const QPageLayout& l) {
        validator->setTop(std::max(count, 1));
        pageField->setMaxLength(int(QString::number(count).size()));
        pageField->setFixedWidth(pageField->fontMetrics().horizontalAdvance(QString(pageField->maxLength() + 1, u'0')) + 12);
        countLabel->setText(QStringLiteral(" / %1 ").arg(count));
        portrait->setChecked(l.orientation() == QPageLayout::Portrait);
        landscape->setChecked(l.orientation() == QPageLayout::Landscape);
    };
    showCount(pages.count, layout);
    QAction* next = addTool(bar, QStringLiteral("Volgende pagina"), "go-next", QKeySequence(Qt::Key_PageDown));
    QAction* last = addTool(bar, QStringLiteral("Laatste pagina"), "go-last", QKeySequence(Qt::CTRL | Qt::Key_End));

    // Pages count from 0 in the code and from 1 on screen. Disabling an action at either end
    // disables its key as well.
    const auto showPage = [pageField, first, previous, next, last, view](int page) {
        pageField->setText(QString::number(page + 1));
        first->setEnabled(page > 0);
        previous->setEnabled(page > 0);
        next->setEnabled(page + 1 < view->pageCount());
        last->setEnabled(page + 1 < view->pageCount());
    };
    view->onCurrentPage = showPage;
    // The view reached its first page while it was constructed, before it had this callback, so
    // the bar is filled by hand.
    showPage(0);
    // The text is written back because showPage is not called when the page stays the same: 03
    // typed on page 3 must become 3 again.
    QObject::connect(pageField, &QLineEdit::editingFinished, view, [view, pageField] {
        view->setCurrentPage(pageField->text().toInt() - 1);
        pageField->setText(QString::number(view->currentPage() + 1));
    });
    QObject::connect(first, &QAction::triggered, view, [view] { view->setCurrentPage(0); });
    QObject::connect(previous, &QAction::triggered, view, [view] { view->setCurrentPage(view->currentPage() - 1); });
    QObject::connect(next, &QAction::triggered, view, [view] { view->setCurrentPage(view->currentPage() + 1); });
    QObject::connect(last, &QAction::triggered, view, [view] { view->setCurrentPage(view->pageCount() - 1); });
    QObject::connect(fitWidth, &QAction::triggered, view, [view] { view->fitWidth(); });
    QObject::connect(fitPage, &QAction::triggered, view, [view] { view->fitPage(); });
    // 0.8 is the inverse of 1.25, so zooming in and out again ends near the same zoom, apart from
    // rounding and the limits.
    QObject::connect(zoomIn, &QAction::triggered, view, [view] { view->zoomBy(1.25); });
    QObject::connect(zoomOut, &QAction::triggered, view, [view] { view->zoomBy(0.8); });
    QObject::connect(save, &QAction::triggered, &dialog, [&dialog, &savePdf] {
        if (savePdf()) dialog.accept();
    });
    // Another paper or orientation: the pages laid out anew (a long list shows how far that
    // has come, and may be stopped, which keeps the pages as they were).
    const auto layOutAgain = [&](const QPageLayout& next) {
        const PageByPage again = job.layOutPages(next);
        if (again.count > 0) {
            layout = next;
            pages = again;
            view->setPages(pages, layout);
        }
        showCount(pages.count, layout);
        showPage(view->currentPage());
    };
    // A click on the orientation already in force unchecks its button; showCount checks it again
    // and nothing is laid out.
    QObject::connect(portrait, &QAction::triggered, &dialog, [&] {
        QPageLayout next = layout;
        next.setOrientation(QPageLayout::Portrait);
        if (next.orientation() != layout.orientation()) layOutAgain(next);
        else showCount(pages.count, layout);
    });
    QObject::connect(landscape, &QAction::triggered, &dialog, [&] {
        QPageLayout next = layout;
        next.setOrientation(QPageLayout::Landscape);
        if (next.orientation() != layout.orientation()) layOutAgain(next);
        else showCount(pages.count, layout);
    });
    QObject::connect(setup, &QAction::triggered, &dialog, [&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(layout);
        QPageSetupDialog ask(&printer, &dialog);
        if (ask.exec() == QDialog::Accepted && !printer.pageLayout().isEquivalentTo(layout))
            layOutAgain(printer.pageLayout());
    });
    // The layout is captured by reference, so the paper and orientation in force at the click are
    // printed, not those the preview opened with. The job paints itself onto the printer as a
    // whole; the view's images play no part.
    QObject::connect(print, &QAction::triggered, &dialog, [&dialog, &job, &layout] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setDocName(job.title);
        printer.setCreator(QStringLiteral("ZirnaCards"));
        printer.setPageLayout(layout);
        QPrintDialog ask(&printer, &dialog);
        if (ask.exec() != QDialog::Accepted) return;
        {
            // The block ends the painter, and with it the document, before the dialog closes.
            QPainter painter(&printer);
            job.paint(painter, printer);
        }
        // cancelled may be empty, which counts as not stopped. After a stop the preview stays
        // open.
        if (!(job.cancelled && job.cancelled())) dialog.accept();
    });

    // As large as the other preview, on a small screen no larger than it.
    QSize size(900, 900);
    // With 1366 by 728 pixels available, 95 percent is 1298 by 692, so the dialog becomes 900 by
    // 692. Without a screen it keeps 900 by 900.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.95);
    dialog.resize(size);
    view->setFocus();
    dialog.exec();
}

}  // namespace

void zirnaPrintPreview(QWidget* parent, const PrintJob& job, const std::function<bool()>& savePdf,
                       QPageSize::PageSizeId paper) {
    if (job.layOutPages) {
        const QPageLayout layout(QPageSize(paper), QPageLayout::Portrait,
                                 QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm, kPageMarginMm),
                                 QPageLayout::Millimeter);
        // Stopped while laid out: no preview of part of the pages.
        const PageByPage pages = job.layOutPages(layout);
        if (pages.count > 0) pageByPagePreview(parent, job, pages, savePdf, layout);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.title);
    printer.setCreator(QStringLiteral("ZirnaCards"));
    printer.setPageLayout(QPageLayout(QPageSize(paper), QPageLayout::Portrait,
                                      QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm,
                                                kPageMarginMm),
                                      QPageLayout::Millimeter));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Afdrukvoorbeeld \u2013 %1").arg(job.title));
    // Qt asks for the pages whenever the preview must be renewed and again for the printing
    // itself, so job.paint can run more than once. The reject is queued because this handler runs
    // in the midst of the dialog's own work, with the painter still active.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&job, &dialog](QPrinter* p) {
                         QPainter painter(p);
                         job.paint(painter, *p);
                         // Stopped while the pages were made: no preview of part of them.
                         if (job.cancelled && job.cancelled())
                             QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
                     });
    // The tool bar is looked up among the dialog's children; if none is found, the preview goes on
    // without these additions. makeReachable runs before the save button is added, which gets its
    // key, filter and name by itself below.
    if (auto* bar = dialog.findChild<QToolBar*>()) {
        makeReachable(dialog, bar);
        bar->addSeparator();
        QAction* save = bar->addAction(QStringLiteral("Opslaan als PDF\u2026"));
        save->setObjectName(QStringLiteral("savePdfAction"));
        save->setToolTip(QStringLiteral("Opslaan als PDF-bestand (Ctrl+S)"));
        save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
        QObject::connect(save, &QAction::triggered, &dialog, [&dialog, &savePdf] {
            if (savePdf()) dialog.accept();
        });
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(save))) {
            button->setFocusPolicy(Qt::StrongFocus);
            button->installEventFilter(new EnterClicks(button));
            button->setAccessibleName(QStringLiteral("Opslaan als PDF"));
        }
    }
    dialog.resize(900, 900);
    dialog.exec();
}

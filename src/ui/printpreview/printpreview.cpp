#include "ui/printpreview/printpreview.h"

#include <QAction>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintPreviewWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// Enter presses a focused tool button, as Space does and as Enter presses the program's buttons.
class EnterClicks : public QObject {
public:
    using QObject::QObject;

protected:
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
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
            button->setFocusPolicy(Qt::StrongFocus);
            button->installEventFilter(new EnterClicks(button));
            QString name = action->text();
            name.remove(QLatin1Char('&'));
            button->setAccessibleName(name);
        }
    }
    // The zoom and page fields of the bar, and the page view.
    for (QLineEdit* field : bar->findChildren<QLineEdit*>()) {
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

}  // namespace

void zirnaPrintPreview(QWidget* parent, const PrintJob& job, const std::function<bool()>& savePdf,
                       QPageSize::PageSizeId paper) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(job.title);
    printer.setCreator(QStringLiteral("ZirnaCards"));
    printer.setPageLayout(QPageLayout(QPageSize(paper), QPageLayout::Portrait,
                                      QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm,
                                                kPageMarginMm),
                                      QPageLayout::Millimeter));
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Afdrukvoorbeeld \u2013 %1").arg(job.title));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&job, &dialog](QPrinter* p) {
                         QPainter painter(p);
                         job.paint(painter, *p);
                         // Stopped while the pages were made: no preview of part of them.
                         if (job.cancelled && job.cancelled())
                             QMetaObject::invokeMethod(&dialog, &QDialog::reject, Qt::QueuedConnection);
                     });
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

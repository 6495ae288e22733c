#include "dayspread/windowpicture.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <array>

#include "app/seams.h"
#include "dayspread/dagkaart.h"

bool CopyWindowPicture(QWidget* window, int topRows, int rightStrip) {
    if (window == nullptr) return false;
    // The client area as it is now, not as it was designed: the window may have been resized.
    const QRect area(0, topRows, window->width() - rightStrip, window->height() - topRows);
    // An empty rectangle would make grab() take the whole window.
    if (area.width() <= 0 || area.height() <= 0) return false;
    const QImage picture = window->grab(area).toImage();
    if (picture.isNull()) return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) return false;
    clipboard->setImage(picture);
    return true;
}

namespace {

// Hides the main window's controls for the picture and puts them back however the copy ends.
class HiddenControls {
public:
    explicit HiddenControls(TForm1* form)
        : form_(form),
          controls_{form->btGO,      form->btBigImg, form->btHelp,  form->btOpenen,
                    form->btBewaren, form->bt10X,    form->bt3kaart, form->btNegen,
                    form->btVijf,    form->lbMagCard} {
        for (QWidget* w : controls_) w->hide();
    }
    ~HiddenControls() {
        for (QWidget* w : controls_) w->show();
        form_->Image11->hide();
    }
    HiddenControls(const HiddenControls&) = delete;
    HiddenControls& operator=(const HiddenControls&) = delete;

private:
    TForm1* form_;
    std::array<QWidget*, 10> controls_;
};

}  // namespace

void CopyMainWindowPicture(TForm1* form) {
    if (form == nullptr) return;
    bool copied = false;
    {
        HiddenControls hidden(form);
        if (prompts().confirm(QStringLiteral("Lijst"),
                              QStringLiteral("Ook de Verborgen Kaart Tonen?"),
                              Prompts::Icon::Question)) {
            form->Image11->show();
            form->lbMagCard->show();
        }
        // Let the window repaint in its present state; no clicks or keys meanwhile, so the
        // copy cannot be started a second time while this one runs.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        copied = CopyWindowPicture(form, 25, 0);
    }
    if (copied) {
        prompts().message(QStringLiteral("Afbeelding is gekopieerd naar Klembord."));
    } else {
        prompts().message(QStringLiteral("De afbeelding kon niet naar het Klembord worden gekopieerd."));
    }
}

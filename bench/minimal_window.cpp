// The floors for start-up, each a whole process that quits from its first paint.
//
// Without arguments: a window with exactly the widgets of the program's main window (three
// editable choice boxes of the 72 labels, eleven card pictures decoded with libjpeg, the
// captions and buttons, in the same fonts and places), built plainly with none of the
// program's own logic. That is the least a start must do to show that window.
//
// With "--bare": a bare window with 20 labels, the floor of any Qt start at all; shown beside
// the other for information. With "--read-journal": the bare window holding the list file of
// its folder read and decoded once, the floor of the memory of a program that shows it.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QCompleter>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <utility>

// After <cstdio>: it uses size_t and FILE without declaring them.
#include <jpeglib.h>

#include "core/deck/deck.h"
#include "peakmemory.h"
#include "ui/controls/look.h"

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent* e) override {
        QWidget::paintEvent(e);
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }
};

struct BareError {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

// A card picture decoded by libjpeg straight into an image, with no checks of its own.
QImage BareDecode(int pictureId) {
    const unsigned char* data = nullptr;
    std::size_t size = 0;
    if (!cardPictureData(pictureId, &data, &size)) return {};
    jpeg_decompress_struct cinfo;
    BareError err;
    cinfo.err = jpeg_std_error(&err.pub);
    err.pub.error_exit = [](j_common_ptr c) {
        std::longjmp(reinterpret_cast<BareError*>(c->err)->jump, 1);
    };
    static QImage image;
    image = QImage();
    if (setjmp(err.jump)) {
        jpeg_destroy_decompress(&cinfo);
        return {};
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    image = QImage(int(cinfo.output_width), int(cinfo.output_height), QImage::Format_RGB32);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = image.scanLine(int(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return std::exchange(image, QImage());
}

void BuildBare(QWidget& w) {
    w.resize(456, 677);
    for (int i = 0; i < 20; ++i) {
        auto* l = new QLabel(QStringLiteral("%1) Label").arg(i + 1), &w);
        l->setGeometry(10 + (i % 4) * 110, 10 + (i / 4) * 40, 100, 20);
    }
}

void BuildMainWindowWidgets(QWidget& w) {
    w.setWindowTitle(QStringLiteral("Zirna DagKaarten vs 4.4"));
    w.setFixedSize(456, 677);
    w.setFont(uiFont(13));
    setBackground(&w, Colors::Silver);
    QPalette pal = w.palette();
    pal.setColor(QPalette::WindowText, Colors::Fuchsia);
    w.setPalette(pal);

    const QStringList labels(CardNames.begin() + 1, CardNames.end());
    const int boxLeft[3] = {3, 117, 231};
    const int chosen[3] = {5, 12, 40};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QComboBox(&w);
        b->setFont(uiFont(11));
        b->setEditable(true);
        b->setInsertPolicy(QComboBox::NoInsert);
        b->setMaxVisibleItems(18);
        b->addItems(labels);
        b->completer()->setCompletionMode(QCompleter::InlineCompletion);
        b->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        b->setCurrentIndex(chosen[i] - 1);
        b->setGeometry(boxLeft[i], 2, 112, 22);
        b->setCursor(Qt::PointingHandCursor);
    }

    // Ten cards with their captions, and the hidden Magic Card: eleven decodes.
    const QPoint picture[10] = {{6, 31},    {122, 30},  {234, 31},  {346, 30},  {63, 196},
                                {177, 196}, {291, 196}, {121, 360}, {234, 360}, {177, 523}};
    const QPoint caption[10] = {{0, 179},   {114, 179}, {228, 179}, {340, 179}, {57, 344},
                                {170, 344}, {285, 344}, {114, 508}, {228, 508}, {285, 653}};
    for (int k = 0; k < 10; ++k) {
        const int card = k + 1;
        auto* p = new QLabel(&w);
        p->setGeometry(QRect(picture[k], QSize(103, 147)));
        p->setAlignment(Qt::AlignCenter);
        p->setPixmap(QPixmap::fromImage(BareDecode(card + 1)));
        p->setToolTip(CardHints[card]);
        p->setToolTipDuration(15000);
        auto* l = new QLabel(CardNames[card], &w);
        l->setGeometry(QRect(caption[k], QSize(116, 14)));
        l->setAlignment((k == 9 ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter);
        l->setFont(uiFont(12));
        setTextColor(l, Colors::Blue);
    }
    auto* magic = new QLabel(&w);
    magic->setGeometry(8, 539, 77, 110);
    magic->setPixmap(QPixmap::fromImage(BareDecode(12)));
    magic->hide();
    auto* magicCaption = new QLabel(QStringLiteral("MC: ") + CardNames[11], &w);
    magicCaption->move(8, 655);
    magicCaption->setFont(uiFont(12));
    setTextColor(magicCaption, Colors::Fuchsia);
    magicCaption->setToolTip(QStringLiteral("De Verborgen Kaart"));
    magicCaption->adjustSize();

    struct Button {
        const char* text;
        const char* hint;
        QRect place;
    };
    const Button buttons[] = {
        {"Rnd", "Trek de kaarten!", {383, 2, 28, 25}},
        {"Open Lijst", "Open de Bewaarlijst", {23, 531, 75, 25}},
        {"Bewaar", "Bewaar deze Legging", {23, 558, 75, 25}},
        {"Kopieer", "Kopieer tekst naar klembord", {23, 586, 75, 25}},
        {"3 Kaartjes", "", {340, 544, 75, 25}},
        {"Lijn van 5", "Kies andere Legvorm", {340, 573, 75, 25}},
        {"9 Vierkant", "Kies andere Legvorm", {340, 602, 75, 25}},
    };
    for (const Button& b : buttons) {
        auto* pb = new QPushButton(QString::fromUtf8(b.text), &w);
        pb->setGeometry(b.place);
        pb->setCursor(Qt::PointingHandCursor);
        if (std::strlen(b.hint) > 0) pb->setToolTip(QString::fromUtf8(b.hint));
    }
    const Button flat[] = {
        {"?", "Help", {45, 618, 30, 25}},
        {"*", "Kopieer Afbeelding naar Klembord.", {433, 655, 20, 20}},
    };
    for (const Button& b : flat) {
        auto* tb = new QToolButton(&w);
        tb->setText(QString::fromUtf8(b.text));
        tb->setGeometry(b.place);
        tb->setAutoRaise(true);
        tb->setFont(uiFont(b.place.height() == 20 ? 20 : 16, true));
        setTextColor(tb, Colors::Purple);
        tb->setToolTip(QString::fromUtf8(b.hint));
    }

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        w.move(screen->availableGeometry().center() - QPoint(w.width() / 2, w.height() / 2));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Window w;
    QString journal;
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) {
        BuildBare(w);
    } else if (argc > 1 && std::strcmp(argv[1], "--read-journal") == 0) {
        // The least a program showing its journal holds: the file read and decoded once.
        BuildBare(w);
        QFile f(QStringLiteral("ZirnaCards.txt"));
        if (f.open(QIODevice::ReadOnly)) journal = QString::fromUtf8(f.readAll());
    } else {
        BuildMainWindowWidgets(w);
    }
    w.show();
    const int rc = app.exec();
    ReportPeakMemory();
    return rc;
}

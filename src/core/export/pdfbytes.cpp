/*
 * Builds a PDF in a memory buffer, with the caller's function painting the pages on a writer
 * already set up.
 */
#include "core/export/pdfbytes.h"

#include <QBuffer>
#include <QMarginsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

QByteArray pdfBytes(const QString& title, QPageSize::PageSizeId paper, const PagePainter& paint) {
    QByteArray bytes;
    {
        // The inner scope destroys the painter, the writer and then the buffer before bytes is
        // returned.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // Resolution and layout must be set before the painter starts on the writer.
        setUpPdfWriter(writer, title, paper);
        QPainter painter(&writer);
        paint(painter, writer);
        painter.end();
    }
    return bytes;
}

void setUpPdfWriter(QPdfWriter& writer, const QString& title, QPageSize::PageSizeId paper) {
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("ZirnaCards"));
    writer.setResolution(kPdfResolution);
    writer.setPageLayout(QPageLayout(QPageSize(paper), QPageLayout::Portrait,
                                     QMarginsF(kPageMarginMm, kPageMarginMm, kPageMarginMm,
                                               kPageMarginMm),
                                     QPageLayout::Millimeter));
}

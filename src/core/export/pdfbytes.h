#pragma once
// A PDF made in memory, so that it can be written to its file whole or not at all.

#include <QByteArray>
#include <QPageSize>
#include <QString>

#include <functional>

class QPainter;
class QPdfWriter;
class QPagedPaintDevice;

// The margins of every printed page, in millimetres.
inline constexpr double kPageMarginMm = 15.0;

using PagePainter = std::function<void(QPainter& painter, QPagedPaintDevice& device)>;

// Paints the pages into a PDF (title in its properties, the program as creator, fonts
// embedded) and returns its bytes.
QByteArray pdfBytes(const QString& title, QPageSize::PageSizeId paper, const PagePainter& paint);

// The PDF's resolution, paper and margins, and its properties, as pdfBytes sets them.
void setUpPdfWriter(QPdfWriter& writer, const QString& title, QPageSize::PageSizeId paper);
inline constexpr int kPdfResolution = 600;

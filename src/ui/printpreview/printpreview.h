#pragma once
// The print preview, in a module of its own that the program loads beside itself when the user
// first prints: Qt's print support would otherwise be mapped and relocated at every start,
// and most runs never print.

#include <QPageSize>

#include <functional>

#include "ui/controls/printing.h"

class QWidget;

// Shows the preview of the job's pages on the given paper; from it the user prints, or saves
// as PDF, which runs savePdf. Returns when it is closed.
extern "C" Q_DECL_EXPORT void zirnaPrintPreview(QWidget* parent, const PrintJob& job,
                                                const std::function<bool()>& savePdf,
                                                QPageSize::PageSizeId paper);

#pragma once
#include "core/base/seams.h"

// The production prompts: QMessageBox and an input box of the program's own, titled with the
// program's name.
class QtPrompts : public Prompts {
public:
    void message(const QString& text) override;
    bool confirm(const QString& title, const QString& text, Icon icon) override;
    std::optional<QString> input(const QString& title, const QString& prompt,
                                 const QString& start) override;
    std::optional<QString> inputUpTo(const QString& title, const QString& prompt,
                                     const QString& start, int keep) override;
};

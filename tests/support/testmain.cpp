// Test entry point: one QApplication for the run (offscreen unless told otherwise) and a fresh
// temporary working directory for every test, so no test sees the user's files or another's.

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <memory>

#include <gtest/gtest.h>

#include "ui/controls/printing.h"
#include "ui/printpreview/printpreview.h"

namespace {

class TempWorkingDir : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        dir_ = std::make_unique<QTemporaryDir>();
        previous_ = QDir::currentPath();
        QDir::setCurrent(dir_->path());
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        QDir::setCurrent(previous_);
        dir_.reset();
    }
    std::unique_ptr<QTemporaryDir> dir_;
    QString previous_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir;  // a private XDG_RUNTIME_DIR keeps Qt from warning
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(runtimeDir.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit());
    }
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("ZirnaCards"));
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::UnitTest::GetInstance()->listeners().Append(new TempWorkingDir);
    // The program loads its print preview from a module beside it; a test program has it in.
    linkPrintPreview(&zirnaPrintPreview);
    return RUN_ALL_TESTS();
}

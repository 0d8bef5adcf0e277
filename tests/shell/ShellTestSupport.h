#pragma once

#include "app/AppContext.h"
#include "shell/screens/frmVelmora.h"
#include "support/TestFolders.h"
#include "support/WhenModal.h"

#include <QApplication>
#include <QTimer>

#include <functional>
#include <memory>

namespace velmora::test {

// A main window over the test's own folders and a fresh program context: a fresh meet session
// with no meet open, and a fresh shell state.
class ShellTest : public FolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The log-in as a user types it: the row, the password and the open method (0 single,
    // 1 multi, 2 do not open).
    static void logInNext(int row, const QString& password, int method);
    // Creates a meet through File, Open / New, logging in as `row` with `method`.
    void createMeet(const QString& name, int row = 0, int method = 0);
    void closeSession();
    database::MeetSession& session() { return context->session(); }

    std::unique_ptr<app::AppContext> context;
    std::unique_ptr<shell::frmVelmora> window;
    QString chosenFile;
    int programEnds = 0;
};

} // namespace velmora::test

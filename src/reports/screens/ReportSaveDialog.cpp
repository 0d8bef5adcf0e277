/*
 * Wraps a modal save dialog in a function that returns the chosen path, or an empty string on
 * cancel.
 */
#include "reports/screens/ReportSaveDialog.h"

#include "platform/ui/screens/FileDialogs.h"

#include <QFileDialog>

namespace velmora::reports {

SaveFileChooser htmlSaveDialog(QWidget* parent)
{
    // Only the parent pointer is captured, so the parent must outlive the returned function.
    return [parent](const QString& title, const QString& folder, const QString& fileName, const QString& filter) {
        QFileDialog dialog(parent, title, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // A name typed without a suffix gets this one: "results" becomes "results.htm".
        dialog.setDefaultSuffix(QStringLiteral("htm"));
        dialog.selectFile(fileName);
        ui::fitFileDialog(dialog);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
}

} // namespace velmora::reports

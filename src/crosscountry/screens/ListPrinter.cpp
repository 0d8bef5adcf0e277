/*
 * Sets up the print settings for one window's list: the printing choices, the window's own report
 * control, a save dialog and an optional busy display on a button. The dialog and the busy display
 * are callbacks stored in m_print.
 */
#include "crosscountry/screens/ListPrinter.h"

#include "platform/ui/screens/ButtonAtWork.h"
#include "platform/ui/screens/FileDialogs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPointer>

namespace velmora::crosscountry {

// m_print is initialised from m_blank and m_control, so both must stay declared before it.
ListPrinter::ListPrinter(const CrossCountryLinks& links, QWidget* window)
    : m_print{links.printing ? *links.printing : m_blank, m_control, links.listPdfFile, {}}
{
    // The preview belongs to the window whose List made it, not to whichever window is active
    // then: Escape on it closes the preview alone.
    m_control.setParentWindow(window);
    // Returns the chosen path, or an empty string when the dialog is cancelled.
    m_print.chooser = [window](const QString& title, const QString& folder, const QString& fileName,
                               const QString& filter) {
        QFileDialog dialog(window, title, folder, filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.selectFile(fileName);
        ui::fitFileDialog(dialog);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().first()
                                                                                       : QString();
    };
}

void ListPrinter::showBusyOn(QAbstractButton* button)
{
    if (!button)
        return;
    // The callback may run after the button has been destroyed; the QPointer is then null and
    // nothing is done.
    m_print.busy = [button = QPointer<QAbstractButton>(button)](bool busy) {
        if (!button)
            return;
        if (busy)
            ui::showAtWork(*button, QStringLiteral("Creating Report Please Wait..."));
        else
            ui::showDone(*button);
    };
}

} // namespace velmora::crosscountry

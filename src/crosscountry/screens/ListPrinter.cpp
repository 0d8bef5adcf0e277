#include "crosscountry/screens/ListPrinter.h"

#include "platform/ui/screens/FileDialogs.h"

#include <QFileDialog>

namespace velmora::crosscountry {

ListPrinter::ListPrinter(const CrossCountryLinks& links, QWidget* window)
    : m_print{links.printing ? *links.printing : m_blank, m_control, links.listPdfFile, {}}
{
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

} // namespace velmora::crosscountry

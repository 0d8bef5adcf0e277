#pragma once

#include "crosscountry/CrossCountryLists.h"
#include "crosscountry/screens/CrossCountryLinks.h"
#include "platform/report/ReportEngine.h"
#include "reports/ReportPrinting.h"

#include <QWidget>

class QAbstractButton;

#include <memory>

namespace velmora::crosscountry {

// What a window's List prints through: the program's printing choices (a blank set when the
// window was given none), its own report control, and the save dialog of an HTML page.
class ListPrinter {
public:
    ListPrinter(const CrossCountryLinks& links, QWidget* window);
    ListPrint& print() { return m_print; }
    // The window's List button reads "Creating Report Please Wait..." in dark red while a list
    // that prints is made, and gets its own caption and colour back at the end.
    void showBusyOn(QAbstractButton* button);

private:
    reports::ReportPrintContext m_blank;
    report::ReportEngine m_control;
    ListPrint m_print;
};

} // namespace velmora::crosscountry

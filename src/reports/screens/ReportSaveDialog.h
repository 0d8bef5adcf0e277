#pragma once

#include "reports/ReportTextFiles.h"

class QWidget;

namespace velmora::reports {

// The save dialog of a report's web page, over `parent`: the operator's choice of an .htm file.
SaveFileChooser htmlSaveDialog(QWidget* parent);

} // namespace velmora::reports

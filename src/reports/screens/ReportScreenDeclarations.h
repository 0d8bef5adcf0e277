#pragma once

// The names a report screen's header speaks of without needing their definitions: the widgets
// it keeps pointers to, the tick lists and the meet session. A report screen's header includes
// this instead of declaring them again.

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

namespace velmora::common {
class TickGrid;
class TickGridModel;
} // namespace velmora::common

namespace velmora::database {
class MeetSession;
}

namespace velmora::ui {
class TypedForm;
}

#pragma once

// The names a label run's header speaks of without needing their definitions: the meet, its
// database rows, the report engine, the print context and the messages. A labels header
// includes this instead of declaring them again.

namespace velmora::common {
class MeetServices;
}
namespace velmora::database {
class MeetSession;
}
namespace velmora::db {
class Database;
class Row;
} // namespace velmora::db
namespace velmora::report {
class ReportEngine;
}
namespace velmora::reports {
struct ReportPrintContext;
}
namespace velmora::ui {
class Messages;
}

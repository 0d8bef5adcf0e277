#pragma once

#include <QLocale>
#include <QString>

#include <functional>
#include <memory>

class QApplication;

namespace velmora::database {
class MeetSession;
}

namespace velmora::shell {
class frmVelmora;
}

namespace velmora::ui {
class Prompt;
}

namespace velmora::app {

// Learns the date order, the date separator and the decimal mark of a locale (the system's, as
// the program starts) once into the session's services, so that every date and number is shown,
// hinted and read alike.
void learnSystemFormats(database::MeetSession& session, const QLocale& locale);

// The prompt the program speaks through: the one its starter (a test) hands, else message boxes.
std::shared_ptr<ui::Prompt> programPrompt(std::shared_ptr<ui::Prompt> handed);

// Prepares the program folder and the meet folder. On failure says why through the prompt and
// returns false; the program then ends.
bool prepareProgram(ui::Prompt& prompt);

// The program as main() runs it: the application, the formats of the system's locale, the
// folders, the wiring and the main window. `started`, when given, is called once the main window
// is shown (the end-to-end tests and the start-up benchmark drive the program from there).
// Returns the program's exit code.
int runProgram(int& argc, char** argv, const std::function<void(shell::frmVelmora&)>& started = {},
               std::shared_ptr<ui::Prompt> prompt = nullptr);

} // namespace velmora::app

#pragma once

#include <QObject>

class QWidget;

namespace velmora::ui {

class OnceToldPrompt;

// What a screen shows once the meet has been named damaged may be rows it made up around a read
// that failed (an empty list's default row, an event's row without its entries). So the notice
// closes the screens open over the main window, each through its own closing, and a screen that
// shows later in the same doing (one whose opening met the damage before it showed) closes as it
// shows. The main window stays, with File, Repair Database. Installed on the application; it
// reads no widget but the one an event is for.
class NoticeClosesScreens : public QObject {
    Q_OBJECT
public:
    explicit NoticeClosesScreens(OnceToldPrompt& prompt, QObject* parent = nullptr);
    ~NoticeClosesScreens() override;

    // A window of the program's own that shows the meet (a dialog), not a box of the prompt's,
    // a file chooser or a window that says how far a command has gone.
    static bool isScreen(const QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    OnceToldPrompt& m_prompt;
};

} // namespace velmora::ui

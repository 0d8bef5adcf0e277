#pragma once

#include "setup/screens/DialogFields.h"

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace velmora::database {
struct ProgramSettingsRecord;
}

namespace velmora::ui {
class Prompt;
class TypedForm;
}

namespace velmora::devices {

// "Customize Scoreboard Output": the size, fonts, speed, paging and name style of the configured
// board. Made afresh at each opening; OK stores every field at once and writes the settings file
// through `save` (which reports its own failure).
class frmScbdCustomize : public setup::OkCancelFieldDialog {
    Q_OBJECT
public:
    frmScbdCustomize(database::ProgramSettingsRecord& settings, ui::Prompt& prompt, const QString& messageTitle,
                     std::function<bool()> save, QWidget* parent = nullptr);
    ~frmScbdCustomize() override;

    // Puts the stored values into the fields and shows the dialog modally.
    int showDialog();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOk_Click() override;

    database::ProgramSettingsRecord& m_settings;
    ui::Prompt& m_prompt;
    ui::TypedForm* m_typing = nullptr;
    QString m_messageTitle;
    std::function<bool()> m_save;
    std::array<QLabel*, 9> m_labels{};
    std::array<QLineEdit*, 7> m_rows{};
    QComboBox* m_fontSize = nullptr;
    QComboBox* m_second = nullptr;
    QCheckBox* m_teamAbbr = nullptr;
    QGroupBox* m_punctuation = nullptr;
    QGroupBox* m_athlete = nullptr;
    QButtonGroup* m_case = nullptr;
    QButtonGroup* m_style = nullptr;
    QLabel* m_top = nullptr;
};

} // namespace velmora::devices

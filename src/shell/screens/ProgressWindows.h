#pragma once

#include <QDate>
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace velmora::shell {

// The interchange-file information dialog: what a chosen import file says of itself.
class frmCLDisplay : public QDialog {
    Q_OBJECT
public:
    explicit frmCLDisplay(QWidget* parent = nullptr);
    QString CLFileName, CLPurpose, Maker, MeetName, FileType;
    QDate CreateDate;
    bool CLFileok() const { return m_ok; }
    int exec() override;

private:
    QLabel* m_lines[5] = {};
    bool m_ok = false;
};

// Counts of an import or export while it runs, and its end.
class frmCLImpCnt : public QDialog {
    Q_OBJECT
public:
    explicit frmCLImpCnt(QWidget* parent = nullptr);
    // "E" export, "S" semicolon results export, anything else import; kept across a close.
    void setImpExpType(const QString& type);
    void setTeams(const QString& text) { setValue(7, text); }
    void setAthletes(const QString& text) { setValue(8, text); }
    void setEntries(const QString& text) { setValue(9, text); }
    void setRelays(const QString& text) { setValue(10, text); }
    void setRelNames(const QString& text) { setValue(11, text); }
    void setExceptions(const QString& text) { setValue(12, text); }
    void setElapsedTime(float seconds);
    void setShowOk(bool show);

private:
    void setValue(int label, const QString& text);
    void applyType();
    QLabel* m_labels[13] = {};
    QFrame* m_bottom = nullptr;
    QLabel* m_finished = nullptr;
    QLabel* m_top = nullptr;
    QPushButton* m_ok = nullptr;
    QString m_type;
};

// "Elapsed Time :  2.5 seconds".
QString elapsedTimeText(float seconds);

// One counter line under a heading.
class frmCLCounter : public QDialog {
    Q_OBJECT
public:
    explicit frmCLCounter(QWidget* parent = nullptr);
    void setHeading(const QString& text);
    void setCounter(const QString& text);

private:
    QLabel* m_lines[2] = {};
};

// Two counter lines, and an OK button at the end.
class frmGenericCounter : public QDialog {
    Q_OBJECT
public:
    explicit frmGenericCounter(QWidget* parent = nullptr);
    void setLabel1(const QString& text);
    void setLabel2(const QString& text);
    void setCounter1(const QString& text);
    void setCounter2(const QString& text);
    void setShowOk(bool show);

private:
    QLabel* m_lineOne = nullptr;
    QLabel* m_lineTwo = nullptr;
    QLabel* m_counterOne = nullptr;
    QLabel* m_counterTwo = nullptr;
    QPushButton* m_ok = nullptr;
};

// A message of one to four lines with an OK button, placed by fractions of the screen.
class frmMessage : public QDialog {
    Q_OBJECT
public:
    explicit frmMessage(QWidget* parent = nullptr);
    QString Mess1, Mess2, Mess3, Mess4;
    void DisplayMessage(int NumMsg, double adjLeft, double adjTop, bool yesBeep);

private:
    QLabel* m_lines[4] = {};
    QPushButton* m_ok = nullptr;
};

} // namespace velmora::shell

/*
 * Builds the dialogs shown around file transfers and long jobs: a file summary to accept or
 * refuse, windows of running counts, and a message of up to four lines. Widgets are made once in
 * each constructor, and callers later push finished text into the labels; nothing here counts or
 * reads files. The file summary and the message window copy public string members into their
 * labels just before running modally, so those members must be set first. The counting windows
 * take their text through setters, and an OK button that stays hidden until asked for ends the
 * ones that have it.
 */
#include "shell/screens/ProgressWindows.h"

#include "platform/ui/screens/ButtonRow.h"
#include "platform/ui/screens/Hourglass.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::shell {

namespace {

// The label has no parent yet; the layout it is added to hands it to the dialog, which then owns
// and deletes it.
QLabel* topPanel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("pnlTop"));
    label->setFrameShape(QFrame::Panel);
    label->setAlignment(Qt::AlignCenter);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    return label;
}

QPushButton* button(const QString& name, const QString& caption)
{
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

// The C locale gives a decimal point whatever the regional settings. Seven significant digits hide
// the noise of widening a float: 0.1f prints as 0.1, not 0.1000000015. From ten million up the 'g'
// format turns to an exponent.
QString numberText(float value)
{
    return QLocale::c().toString(double(value), 'g', 7);
}

} // namespace

// ------------------------------------------------------------ frmCLDisplay

frmCLDisplay::frmCLDisplay(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCLDisplay"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topPanel(QStringLiteral("TCL File Information")));
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* lines = new QVBoxLayout(frame);
    for (int i = 0; i < 5; ++i) {
        m_lines[i] = new QLabel;
        m_lines[i]->setObjectName(QStringLiteral("lblCL_%1").arg(i));
        lines->addWidget(m_lines[i]);
    }
    layout->addWidget(frame);
    const auto [ok, cancel] = ui::addOkCancelRow(layout, this, true);
    // The flag is set before accept() ends the modal loop, because the caller reads CLFileok()
    // once exec() has returned.
    connect(ok, &QPushButton::clicked, this, [this] { m_ok = true; accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_ok = false; reject(); });
}

int frmCLDisplay::exec()
{
    // Escape reaches reject() without passing the Cancel handler, so an OK from an earlier showing
    // must be cleared here.
    m_ok = false;
    m_lines[0]->setText(QStringLiteral("File selected : ") + CLFileName);
    m_lines[1]->setText(QStringLiteral("File purpose : ") + CLPurpose);
    m_lines[2]->setText(QStringLiteral("by Korvex customer : ") + Maker);
    // The date follows the user's regional short format, unlike the numbers in this file; an
    // invalid date leaves the text after "on" empty.
    m_lines[3]->setText(QStringLiteral("File created on ") + QLocale::system().toString(CreateDate, QLocale::ShortFormat));
    m_lines[4]->setText(QStringLiteral("File meet name : ") + MeetName);
    return QDialog::exec();
}

// ------------------------------------------------------------ frmCLImpCnt

QString elapsedTimeText(float seconds)
{
    // The plural starts above one: 1 gives "1 second", 0.5 gives "0.5 second" and 2.5 gives "2.5
    // seconds".
    return QStringLiteral("Elapsed Time :  ") + numberText(seconds) + QStringLiteral(" second")
        + (seconds > 1.0f ? QStringLiteral("s") : QString());
}

frmCLImpCnt::frmCLImpCnt(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCLImpCnt"));
    auto* layout = new QVBoxLayout(this);
    m_top = topPanel(QStringLiteral("Import File Progress"));
    layout->addWidget(m_top);
    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* grid = new QGridLayout(frame);
    const QStringList captions = {QStringLiteral("Teams :"),  QStringLiteral("Athletes :"),    QStringLiteral("Entries :"),
                                  QStringLiteral("Relays :"), QStringLiteral("Relay Names :"), QStringLiteral("Exceptions :")};
    // Label indexes carry meaning: 0 to 5 are captions, 6 is the elapsed time, 7 to 12 are the
    // values. A value sits 7 after its caption, so Entries has its caption at 2 and its count at
    // 9, and the setters rely on this.
    for (int i = 0; i < 6; ++i) {
        m_labels[i] = new QLabel(captions.at(i));
        m_labels[i + 7] = new QLabel;
        grid->addWidget(m_labels[i], i, 0);
        grid->addWidget(m_labels[i + 7], i, 1);
    }
    layout->addWidget(frame);
    m_labels[6] = new QLabel(QStringLiteral("Elapsed Time : 0"));
    layout->addWidget(m_labels[6]);
    // Naming waits until here because label 6 is made after the loop above.
    for (int i = 0; i < 13; ++i)
        m_labels[i]->setObjectName(QStringLiteral("lblCLCnt_%1").arg(i));
    m_bottom = new QFrame;
    m_bottom->setObjectName(QStringLiteral("ssBottFrame"));
    auto* bottom = new QHBoxLayout(m_bottom);
    m_finished = new QLabel(QStringLiteral("Import Finished"));
    m_finished->setObjectName(QStringLiteral("lblFinished"));
    m_ok = button(QStringLiteral("cmdOk"), QStringLiteral("&OK"));
    bottom->addWidget(m_finished);
    bottom->addStretch();
    bottom->addWidget(m_ok);
    layout->addWidget(m_bottom);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    // Must come last, since it touches the labels, the bottom frame and the button. With the type
    // still empty it gives the import layout.
    applyType();
}

void frmCLImpCnt::setImpExpType(const QString& type)
{
    m_type = type;
    applyType();
}

// Each load starts from the import layout and applies the kind.
void frmCLImpCnt::applyType()
{
    // Everything an export or a finished run may have changed is put back first, so the window can
    // go from one kind to another without leftovers.
    m_bottom->hide();
    m_finished->hide();
    m_ok->hide();
    m_finished->setText(QStringLiteral("Import Finished"));
    m_top->setText(QStringLiteral("Import File Progress"));
    m_labels[5]->setText(QStringLiteral("Exceptions :"));
    for (int i = 0; i < 13; ++i)
        m_labels[i]->setVisible(true);
    if (m_type == QLatin1String("S") || m_type == QLatin1String("E")) {
        m_finished->setText(QStringLiteral("Export Finished"));
        m_top->setText(QStringLiteral("Export File Progress"));
        // Both kinds of export drop the Exceptions caption and its value.
        m_labels[5]->hide();
        m_labels[12]->hide();
    }
    if (m_type == QLatin1String("S")) {
        // The pairs for Teams, Athletes and Relay Names go too, which leaves Entries, Relays and
        // the elapsed time.
        for (int i : {0, 7, 1, 8, 4, 11})
            m_labels[i]->hide();
    }
}

void frmCLImpCnt::setValue(int label, const QString& text)
{
    m_labels[label]->setText(text);
}

void frmCLImpCnt::setElapsedTime(float seconds)
{
    m_labels[6]->setText(elapsedTimeText(seconds));
}

// Marks the end of a run: the finished text appears even when show is false, and only the button
// depends on it. The next applyType() hides all three again.
void frmCLImpCnt::setShowOk(bool show)
{
    m_bottom->show();
    m_finished->show();
    m_ok->setVisible(show);
}

// ------------------------------------------------------------ counters

frmCLCounter::frmCLCounter(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCLCounter"));
    setMinimumWidth(ui::twipsToPixels(3600)); // room around the heading, as the other progress windows have
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topPanel(QStringLiteral("Import File Progress")));
    m_lines[0] = new QLabel(QStringLiteral("Loading File :"));
    m_lines[1] = new QLabel;
    for (int i = 0; i < 2; ++i) {
        m_lines[i]->setObjectName(QStringLiteral("lblCL_%1").arg(i));
        layout->addWidget(m_lines[i]);
    }
}

void frmCLCounter::setHeading(const QString& text)
{
    m_lines[0]->setText(text);
}

void frmCLCounter::setCounter(const QString& text)
{
    m_lines[1]->setText(text);
}

frmGenericCounter::frmGenericCounter(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGenericCounter"));
    setMinimumWidth(ui::twipsToPixels(3600));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(topPanel(QStringLiteral("Processing Data")));
    auto* grid = new QGridLayout;
    m_lineOne = new QLabel(QStringLiteral("Line 1 :"));
    m_lineOne->setObjectName(QStringLiteral("lblLineOne"));
    m_lineTwo = new QLabel(QStringLiteral("Line 2 :"));
    m_lineTwo->setObjectName(QStringLiteral("lblLineTwo"));
    m_counterOne = new QLabel;
    m_counterOne->setObjectName(QStringLiteral("lblCounterOne"));
    m_counterTwo = new QLabel;
    m_counterTwo->setObjectName(QStringLiteral("lblCounterTwo"));
    grid->addWidget(m_lineOne, 0, 0);
    grid->addWidget(m_counterOne, 0, 1);
    grid->addWidget(m_lineTwo, 1, 0);
    grid->addWidget(m_counterTwo, 1, 1);
    layout->addLayout(grid);
    m_ok = button(QStringLiteral("cmdOk"), QStringLiteral("&OK"));
    // Hidden until setShowOk(true); a hidden widget takes no room in the layout.
    m_ok->hide();
    layout->addWidget(m_ok, 0, Qt::AlignHCenter);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void frmGenericCounter::setLabel1(const QString& text) { m_lineOne->setText(text); }
void frmGenericCounter::setLabel2(const QString& text) { m_lineTwo->setText(text); }
void frmGenericCounter::setCounter1(const QString& text) { m_counterOne->setText(text); }
void frmGenericCounter::setCounter2(const QString& text) { m_counterTwo->setText(text); }
void frmGenericCounter::setShowOk(bool show) { m_ok->setVisible(show); }

// ------------------------------------------------------------ frmMessage

frmMessage::frmMessage(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("Velmora"));
    for (int i = 0; i < 4; ++i) {
        m_lines[i] = new QLabel(this);
        m_lines[i]->setObjectName(QStringLiteral("lblMessage_%1").arg(i));
        // Lines are placed by hand, 350 twips apart: their tops are at 200, 550, 900 and 1250.
        m_lines[i]->setGeometry(ui::twipsToPixels(200), ui::twipsToPixels(200 + 350 * i), ui::twipsToPixels(6000),
                                ui::twipsToPixels(300));
    }
    m_ok = button(QStringLiteral("cmdOk"), QStringLiteral("&OK"));
    // No layout adopts the button in this dialog, so the parent is set by hand.
    m_ok->setParent(this);
    m_ok->resize(m_ok->sizeHint()); // a widget made without a parent starts at 640 by 480
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    resize(ui::twipsToPixels(6400), ui::twipsToPixels(1500));
}

void frmMessage::DisplayMessage(int NumMsg, double adjLeft, double adjTop, bool yesBeep)
{
    if (yesBeep)
        QApplication::beep();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The fractions share out the free space, not the whole screen: 0 is the left or top edge,
        // 0.5 the middle. A 400 pixel wide window on a 1920 pixel screen at 0.5 lands at 760.
        move(int((area.width() - width()) * adjLeft), int((area.height() - height()) * adjTop));
    }
    const QString texts[4] = {Mess1, Mess2, Mess3, Mess4};
    for (int i = 0; i < 4; ++i) {
        m_lines[i]->setText(texts[i]);
        // Set both ways on every call, because an earlier message may have hidden lines this one
        // needs.
        m_lines[i]->setVisible(i < NumMsg);
    }
    resize(width(), ui::twipsToPixels(1150 + 350 * NumMsg));
    // The bound keeps the index within 0 to 3 for any NumMsg. With two lines the button goes 430
    // twips below the top of the second, at 980 in a window 1850 high.
    const QLabel* last = m_lines[qBound(1, NumMsg, 4) - 1];
    m_ok->move((width() - m_ok->width()) / 2, last->y() + ui::twipsToPixels(430));
    exec();
}

} // namespace velmora::shell

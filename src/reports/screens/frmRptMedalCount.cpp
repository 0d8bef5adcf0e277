/*
 * Offers three gender ticks and a page choice and starts the medal count printout from them. Each
 * tick writes itself into m_options as it is toggled, and OK gives the run a pointer to that
 * struct, so boxes and options have to agree; showOptions() brings the boxes into line. Close only
 * hides the dialog and keeps the choices, while the window's close box resets them.
 */
#include "reports/screens/frmRptMedalCount.h"

#include "database/MeetSession.h"
#include "platform/ui/screens/Hourglass.h"
#include "reports/screens/ReportScreenKeys.h"
#include "reports/screens/ReportScreenParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::reports {

using namespace Qt::StringLiterals;

namespace {
int tw(int twips) { return ui::twipsToPixels(twips); }
}

frmRptMedalCount::frmRptMedalCount(database::MeetSession& session, ReportPrintContext& printing, QWidget* parent)
    : QDialog(parent), m_session(session), m_printing(printing)
{
    setObjectName(u"frmRptMedalCount"_s);
    setWindowTitle(u"Medal Count"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(tw(120), tw(120), tw(120), tw(60));
    auto* genders = new QGroupBox(u"Gender Choices"_s, this);
    genders->setObjectName(u"fraQuestion"_s);
    auto* genderLayout = new QVBoxLayout(genders);
    const QString captions[3] = {u"Combined"_s, u"Female"_s, u"Male"_s};
    for (int k = 0; k < 3; ++k) {
        m_genders[size_t(k)] = new QCheckBox(captions[k], genders);
        m_genders[size_t(k)]->setObjectName(u"chkGender"_s + QString::number(k));
        genderLayout->addWidget(m_genders[size_t(k)]);
        // k is captured by value, because the loop has ended by the time the box is toggled.
        connect(m_genders[size_t(k)], &QCheckBox::toggled, this, [this, k](bool on) { m_options.genders[size_t(k)] = on; });
    }
    outer->addWidget(genders);
    m_separatePages = new QCheckBox(u"Separate pages"_s, this);
    m_separatePages->setObjectName(u"chkSepPages"_s);
    connect(m_separatePages, &QCheckBox::toggled, this, [this](bool on) { m_options.separatePages = on; });
    outer->addWidget(m_separatePages);

    m_bar = addOkCloseBar(this, outer, {.buttonWidth = 1100});
    // The busy caption takes the buttons' room and never widens the screen: after a printout
    // Close stays where it was.
    m_bar.caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    connect(m_bar.ok, &QPushButton::clicked, this, &frmRptMedalCount::cmdOk_Click);
    connect(m_bar.cancel, &QPushButton::clicked, this, &frmRptMedalCount::cmdCancel_Click);
    // Comes after the connections. A box that changes here writes the same value back into
    // m_options, so nothing is lost.
    showOptions();

    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1366, 768);
    resize(std::max(sizeHint().width(), tw(3600)), sizeHint().height());
    move(available.x() + (available.width() - width()) / 2, available.y() + (available.height() - height()) / 4);
}

void frmRptMedalCount::showOptions()
{
    for (int k = 0; k < 3; ++k)
        m_genders[size_t(k)]->setChecked(m_options.genders[size_t(k)]);
    m_separatePages->setChecked(m_options.separatePages);
}

void frmRptMedalCount::showForm()
{
    m_bar.ok->setFocus();
    exec();
}

void frmRptMedalCount::cmdOk_Click()
{
    // Drops a second OK that arrives while the run is letting events through.
    if (m_run.running())
        return;
    if (!ReportDatabaseOpen(m_printing, m_session.prompt()))
        return;
    MedalCountInputs in;
    in.options = &m_options;
    FillReportRunInputs(in, m_session, m_printing, m_control, *this, pdfFile);
    m_lastOutcome = m_run.cmdOk_Click(in);
}

void frmRptMedalCount::cmdCancel_Click()
{
    // Ends the exec() in showForm() without a close event, so the reset in closeEvent() does not
    // happen.
    hide();
}

void frmRptMedalCount::showBusy(const QString& caption)
{
    m_bar.showBusy(caption);
}

void frmRptMedalCount::processEvents()
{
    QCoreApplication::processEvents();
}

// The close box unloads the screen: it comes back with its first choices.
void frmRptMedalCount::closeEvent(QCloseEvent* event)
{
    // The run holds a pointer to m_options, so they must not be reset under it; the close is
    // refused until it has finished.
    if (m_run.running()) {
        event->ignore();
        return;
    }
    m_options = MedalCountOptions();
    // The boxes must follow the reset, or they would show ticks that the next OK does not use.
    showOptions();
    QDialog::closeEvent(event);
}

void frmRptMedalCount::keyPressEvent(QKeyEvent* event)
{
    // Caught before QDialog, which would turn Escape into reject() and hide the screen.
    if (TakeEscape(event))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace velmora::reports

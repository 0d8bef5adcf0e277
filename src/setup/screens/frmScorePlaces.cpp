/*
 * Asks how many places to score and leaves the answer in NumPlaces, with Cancelled telling whether
 * it counts. showPlaces() blocks until the dialog closes; OK closes it only when the entry can be
 * read as an accepted number. A cancelled showing leaves NumPlaces as it was, so the caller has to
 * look at Cancelled first.
 */
#include "setup/screens/frmScorePlaces.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/ScoringSetup.h"
#include "setup/screens/DialogFields.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QVBoxLayout>

namespace velmora::setup {

using ui::twipsToPixels;

// Enter in the box is OK, whatever the Enter-as-Tab setting (there is no next field).
frmScorePlaces::frmScorePlaces(ui::Prompt& prompt, QWidget* parent)
    : OkCancelFieldDialog(EnterRunsOk, prompt, parent), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmScorePlaces"));
    setWindowTitle(QStringLiteral("Scoring"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->addWidget(new QLabel(QStringLiteral("Number of places to score :"), top));
    // The 16 is set only here. showPlaces() does not reset the text, so showing the same object
    // again brings back the last entry.
    m_places = new QLineEdit(QStringLiteral("16"), top);
    m_places->setObjectName(QStringLiteral("txtPlaces"));
    // Limits typing to digits and spaces, and lets the box be empty; which numbers are allowed is
    // settled by ReadPlacesEntry() on OK.
    m_places->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), m_places));
    m_places->setFixedWidth(twipsToPixels(600));
    addBox(m_places);
    row->addWidget(m_places);
    row->addStretch(1);
    layout->addWidget(top, 1);
    const OkCancelBar bar = addOkCancelBar(this, layout);
    connect(bar.ok, &QPushButton::clicked, this, &frmScorePlaces::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &frmScorePlaces::cmdCancel_Click);
    resize(twipsToPixels(4200), twipsToPixels(1500));
    // Left edge at half the free width, top edge at a third of the screen's height.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // For a dialog 400 pixels wide on a free area of 1920 by 1040 starting at 0,0, this gives
        // x = 760 and y = 343.
        move(area.left() + (area.width() - width()) / 2, area.top() + int(area.height() * 0.33));
    }
}

void frmScorePlaces::showPlaces()
{
    // Reset before exec(), or a cancel from an earlier showing would still stand after OK.
    Cancelled = false;
    m_places->setFocus();
    m_places->selectAll();
    exec();
}

void frmScorePlaces::cmdOk_Click()
{
    const std::optional<int> places = ReadPlacesEntry(m_places->text());
    if (!places) {
        m_prompt.message(QStringLiteral("Please enter a number from 1 to 10 or the numbers 12, 14, 16, 18, or 20 !"));
        typing().returnTo(m_places);
        return;
    }
    NumPlaces = *places;
    QDialog::accept();
}

void frmScorePlaces::cmdCancel_Click()
{
    reject();
}

void frmScorePlaces::reject()
{
    // Esc, Alt+C and the close box all end here.
    Cancelled = true;
    // Named with its class because a plain reject() would call this override again without end.
    QDialog::reject();
}




} // namespace velmora::setup

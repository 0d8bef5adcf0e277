/*
 * Offers the timing systems of one kind as radio buttons and passes the chosen one on to be
 * stored. A system is known throughout by its position in the option list: the constructor adds
 * the buttons in that order, showing the dialog selects the configured position, and OK hands the
 * checked position to ChooseTimingSystem. The dialog closes with acceptance only when that call
 * succeeds.
 */
#include "devices/screens/TimingSystemDialog.h"

#include "devices/screens/DialogHeading.h"

#include "common/screens/ScreenHelpers.h"
#include "platform/ui/screens/Hourglass.h"
#include "setup/screens/DialogFields.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velmora::devices {

using ui::twipsToPixels;

TimingSystemDialog::TimingSystemDialog(TimingSystemKind kind, PortChoiceContext context, const char* objectName,
                                       const QString& caption, const QString& heading, const char* optionName,
                                       QWidget* parent)
    : setup::OkCancelDialog(parent)
    , m_kind(kind)
    , m_context(std::move(context))
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    addDialogHeading(this, layout, heading, 500, 1.2);

    auto* middle = new QWidget(this);
    middle->setObjectName(QStringLiteral("vsMiddle"));
    auto* options = new QVBoxLayout(middle);
    options->setContentsMargins(twipsToPixels(600), twipsToPixels(120), twipsToPixels(300), twipsToPixels(120));
    auto* group = new QButtonGroup(this);
    const QList<TimingSystemOption>& systems = TimingSystemOptions(kind);
    for (qsizetype i = 0; i < systems.size(); ++i) {
        auto* option = new QRadioButton(systems[i].caption, middle);
        // The object name ends in the system's control number or, when that is negative, in its
        // list position.
        option->setObjectName(QStringLiteral("%1_%2")
                                  .arg(QLatin1String(optionName))
                                  .arg(systems[i].control >= 0 ? systems[i].control : int(i)));
        group->addButton(option, int(i));
        options->addWidget(option);
        m_options << option;
    }
    options->addStretch();
    layout->addWidget(middle, 1);

    const setup::OkCancelBar bar = setup::addOkCancelBar(this, layout);
    bar.ok->setDefault(true);
    connect(bar.ok, &QPushButton::clicked, this, &TimingSystemDialog::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The height grows with the list: three systems give 1500 + 990 = 2490 twips.
    resize(twipsToPixels(4800), twipsToPixels(1500 + 330 * int(systems.size())));
}

int TimingSystemDialog::showDialog()
{
    common::PositionForm(this, 0.3, 0.25);
    common::LayoutOkCancel(this);
    for (QRadioButton* option : m_options)
        option->setEnabled(true);
    // Selecting on every showing discards a choice left over from a cancelled one.
    m_options.value(TimingSystemIndex(m_kind, m_context.settings))->setChecked(true);
    return exec();
}

void TimingSystemDialog::cmdOk_Click()
{
    // Stays -1 when no button is checked, and is passed on like that.
    int chosen = -1;
    for (qsizetype i = 0; i < m_options.size() && chosen < 0; ++i) {
        if (m_options[i]->isChecked())
            chosen = int(i);
    }
    bool done = false;
    {
        // The inner block ends the hourglass before the result is acted on.
        const ui::Hourglass hourglass;
        done = ChooseTimingSystem(m_context, m_kind, chosen);
    }
    // After a refusal the dialog stays open with the first system selected, so the user can choose
    // again or cancel.
    if (!done) {
        m_options.front()->setChecked(true);
        return;
    }
    accept();
}



} // namespace velmora::devices

/*
 * Shows the fields of one record tag, checks them on OK and leaves the answers in public members.
 * The caller sets the caption, the starting texts, CurRow and TagArray first, since showDialog
 * copies the texts into the boxes and then blocks until the dialog closes. OK tests the order
 * before the name, and a failed test shows its message, returns to the box at fault and leaves the
 * dialog open. Only when both pass are the answers filled in and storeAndAccept called.
 */
#include "records/screens/frmRecordsTag.h"

#include "common/TextHelpers.h"
#include "common/screens/ScreenHelpers.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Hourglass.h"
#include "records/RecordsGrid.h"
#include "setup/screens/DialogFields.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velmora::records {

using ui::twipsToPixels;

// Enter moves on as Tab does in this dialog, whatever the Enter preference.
frmRecordsTag::frmRecordsTag(ui::Prompt& prompt, QWidget* parent)
    : OkCancelFieldDialog(EnterMovesOn, prompt, parent), m_prompt(prompt)
{
    setObjectName(QStringLiteral("frmRecordsTag"));
    setWindowTitle(QStringLiteral("Record Tag"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("vsTop"));
    auto* form = new QFormLayout(top);
    form->setLabelAlignment(Qt::AlignRight);
    auto field = [this, top, form](const char* name, const char* caption, int length, int widthTwips) {
        auto* box = new QLineEdit(top);
        box->setObjectName(QString::fromLatin1(name));
        box->setMaxLength(length);
        box->setFixedWidth(twipsToPixels(widthTwips));
        addBox(box);
        form->addRow(QString::fromLatin1(caption), box);
        return box;
    };
    m_order = field("txtTagOrder", "Order :", 2, 600);
    // The pattern limits the box to digits but also matches an empty text, so it does not force an
    // order to be typed.
    m_order->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), m_order));
    m_name = field("txtTagName", "Tag Name :", 12, 1900);
    m_flag = field("txtFlag", "Flag :", 1, 400);
    layout->addWidget(top, 1);
    const setup::OkCancelBar bar = setup::addOkCancelBar(this, layout);
    connect(bar.ok, &QPushButton::clicked, this, &frmRecordsTag::cmdOk_Click);
    connect(bar.cancel, &QPushButton::clicked, this, &frmRecordsTag::cmdCancel_Click);
    resize(twipsToPixels(4200), twipsToPixels(2300));
}

frmRecordsTag::~frmRecordsTag()
{
    // The boxes are child widgets and outlive this destructor's body, so they must stop passing
    // events to a dialog that is already partly destroyed.
    for (QLineEdit* box : {m_order, m_name, m_flag})
        box->removeEventFilter(this);
}

int frmRecordsTag::showDialog()
{
    common::PositionForm(this, 0.5, 0.3);
    setWindowTitle(FormCaption);
    // Cleared at each showing, so that closing the dialog without OK cannot leave a true from an
    // earlier one.
    Accept = false;
    m_name->setText(TagNameStart);
    m_flag->setText(sTagFlag);
    m_order->setText(sTagOrder);
    m_order->setFocus();
    m_order->selectAll();
    return exec();
}

void frmRecordsTag::refuse(QLineEdit* field, const QString& message)
{
    m_prompt.message(message);
    typing().returnTo(field);
}

namespace {

QString orderUsedText()
{
    return QStringLiteral("Tag order already used by another tag !");
}

} // namespace

void frmRecordsTag::refuseOrder()
{
    m_prompt.message(orderUsedText());
    refusedIn(m_order);
}

void frmRecordsTag::cmdOk_Click()
{
    const double order = common::LeadingNumber(m_order->text().trimmed());
    if (TagArray) {
        // CurRow counts as the array's own rows do and is skipped, so an edited tag may keep its
        // order. Orders are compared as numbers, so "01" clashes with "1". Without a TagArray
        // nothing is compared.
        for (int i = TagArray->firstRow(); i <= TagArray->lastRow() && TagArray->rowCount() > 0; ++i) {
            if (i != CurRow && common::LeadingNumber(TagArray->text(i, TagListColumn::Order).trimmed()) == order) {
                refuse(m_order, orderUsedText());
                return;
            }
        }
    }
    if (m_name->text().trimmed().isEmpty()) {
        refuse(m_name, QStringLiteral("Tag name cannot be blank !"));
        return;
    }
    Accept = true;
    // The answers are taken as typed, since trimming serves only the checks above, and they are in
    // place before storeAndAccept runs.
    TagName = m_name->text();
    TagOrder = m_order->text();
    TagFlag = m_flag->text();
    storeAndAccept();
}

void frmRecordsTag::cmdCancel_Click()
{
    Accept = false;
    reject();
}

} // namespace velmora::records

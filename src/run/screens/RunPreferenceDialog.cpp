/*
 * Builds the controls the preference dialogs have in common and adds them to a layout the caller
 * supplies. Each helper returns what the dialog needs later: the group, the box or the button.
 * Close comes back unconnected, so the dialog must hook it to its own closing.
 */
#include "run/screens/RunPreferenceDialog.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace velmora::run {

using namespace Qt::StringLiterals;

namespace {

// Selects the whole text whenever the field gets the focus.
class SelectAllEdit : public QLineEdit {
protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        // Put off until the event loop runs: on a mouse click the focus arrives before the press
        // is handled, and the press would undo a selection made at once.
        QTimer::singleShot(0, this, &QLineEdit::selectAll);
    }
};

} // namespace

QButtonGroup* addOptionGroup(QWidget* owner, QLayout* layout, const QString& name, const QStringList& captions,
                             QList<QRadioButton*>& options)
{
    auto* group = new QButtonGroup(owner);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions.at(i));
        option->setObjectName(name + u"_"_s + QString::number(i));
        // With the index as id, checkedId() gives the position of the chosen caption, or -1 when
        // none is chosen.
        group->addButton(option, i);
        layout->addWidget(option);
        // Appended without clearing: if the list already holds two buttons, caption 0 becomes
        // entry 2 while its id stays 0.
        options << option;
    }
    return group;
}

QLineEdit* addRelayNamesRow(QBoxLayout* layout, const QString& allowed)
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(u"Relay Athlete &Names (0-8) :"_s);
    auto* box = new SelectAllEdit;
    box->setObjectName(u"txtNumRelNames"_s);
    box->setMaxLength(1);
    box->setMaximumWidth(40);
    // The pattern decides which single character may be typed; the validator belongs to the box
    // and is deleted with it.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(allowed), box));
    label->setBuddy(box);
    row->addWidget(label);
    row->addWidget(box);
    row->addStretch();
    layout->addLayout(row);
    return box;
}

QPushButton* addCloseBar(QBoxLayout* layout)
{
    auto* bar = new QHBoxLayout;
    auto* close = new QPushButton(u"&Close"_s);
    close->setObjectName(u"cmdClose"_s);
    close->setDefault(true);
    bar->addStretch();
    bar->addWidget(close);
    bar->addStretch();
    layout->addLayout(bar);
    return close;
}

} // namespace velmora::run

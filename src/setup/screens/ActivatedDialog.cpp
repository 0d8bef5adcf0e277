/*
 * Forwards show and activation events to Form_Activate after QDialog has handled them, so one
 * opening can trigger it twice.
 */
#include "setup/screens/ActivatedDialog.h"

#include <QEvent>

namespace velmora::setup {

void ActivatedDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Form_Activate();
}

void ActivatedDialog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

} // namespace velmora::setup

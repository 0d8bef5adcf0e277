#pragma once

#include <QPointer>
#include <QString>

class QAbstractButton;

namespace velmora::ui {

// A button that says what it is doing while its work runs ("Creating Report Please Wait...", in
// dark red) and afterwards reads again as it was made, its letter included, so that Alt and the
// letter press it for the next report as for the first. The caption it comes back to is the
// button's own, kept as its work begins: never a copy typed again beside the work.
void showAtWork(QAbstractButton& button, const QString& caption);
// Back to the caption and colours it was made with; nothing when it was not at work.
void showDone(QAbstractButton& button);

// The button at work for the lifetime of this object, whichever way the work ends.
class ButtonAtWork {
public:
    ButtonAtWork(QAbstractButton* button, const QString& caption);
    ~ButtonAtWork();
    ButtonAtWork(const ButtonAtWork&) = delete;
    ButtonAtWork& operator=(const ButtonAtWork&) = delete;

private:
    QPointer<QAbstractButton> m_button;
};

} // namespace velmora::ui

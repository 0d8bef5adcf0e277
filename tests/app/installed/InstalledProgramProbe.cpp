// Loaded into the installed program with LD_PRELOAD by the installed-program test, so that the
// program under test is the installed binary itself. Once the main window is idle it opens the
// help contents and every page beside it with their pictures, makes a new meet through File,
// Open / New, prints a blank field sheet from the preview into a PDF, writes what it saw to the
// file named by VELMORA_PROBE_OUT and leaves through File, Exit.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPixmap>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

namespace {

void note(const QString& line)
{
    QFile out(qEnvironmentVariable("VELMORA_PROBE_OUT"));
    if (out.open(QIODevice::Append | QIODevice::Text))
        out.write((line + QLatin1Char('\n')).toUtf8());
}

QWidget* mainWindow()
{
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmVelmora") && w->isVisible())
            return w;
    }
    return nullptr;
}

void runCommand(QWidget* window, const char* name)
{
    QAction* action = window->findChild<QAction*>(QString::fromLatin1(name));
    if (!action || !action->isEnabled()) {
        note(QStringLiteral("missing command ") + QString::fromLatin1(name));
        return;
    }
    // Triggered from the event loop, so that a modal window it opens runs in a loop of its own.
    QTimer::singleShot(0, action, &QAction::trigger);
}

void click(QWidget* parent, const char* name)
{
    if (auto* button = parent->findChild<QAbstractButton*>(QString::fromLatin1(name)))
        button->click();
    else
        note(QStringLiteral("no button ") + QString::fromLatin1(name));
}

void type(QWidget* parent, const char* name, const QString& text)
{
    if (auto* box = parent->findChild<QLineEdit*>(QString::fromLatin1(name)))
        box->setText(text);
    else
        note(QStringLiteral("no box ") + QString::fromLatin1(name));
}

QString meetFile() { return QDir::home().filePath(QStringLiteral("zorvs/Probe.mdb")); }

// Every page of the help folder the contents came from, shown in the program's help window: each
// picture it shows is found, as an installed program ships them beside its pages.
void notePictures(QTextBrowser* browser)
{
    static const QRegularExpression img(QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    const QDir folder = QFileInfo(browser->source().toLocalFile()).dir();
    int shown = 0;
    for (const QString& page : folder.entryList({QStringLiteral("*.html")}, QDir::Files)) {
        QFile file(folder.filePath(page));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(file.readAll());
        browser->setSource(QUrl::fromLocalFile(folder.filePath(page)));
        for (auto m = img.globalMatch(html); m.hasNext();) {
            const QString src = m.next().captured(1);
            const QVariant found = browser->document()->resource(QTextDocument::ImageResource, QUrl(src));
            const QImage picture = found.typeId() == QMetaType::QPixmap  ? found.value<QPixmap>().toImage()
                                   : found.typeId() == QMetaType::QImage ? found.value<QImage>()
                                                                         : QImage::fromData(found.toByteArray());
            if (picture.isNull())
                note(QStringLiteral("missing picture ") + src + QStringLiteral(" of ") + folder.filePath(page));
            else
                ++shown;
        }
    }
    note(QStringLiteral("help pictures: ") + QString::number(shown));
}

// The windows of a new meet, in the order File, Open / New shows them.
bool answerNewMeet(QWidget* modal)
{
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(meetFile());
        else
            dialog->selectFile(meetFile());
        static_cast<QDialog*>(dialog)->accept();
    } else if (modal->objectName() == QLatin1String("frmLogIn")) {
        click(modal, "OptUserName_0");
        click(modal, "optOpenDatabaseMethod_0");
        click(modal, "cmdOk");
    } else if (modal->objectName() == QLatin1String("frmMeetDesc")) {
        type(modal, "txtMeetData_0", QStringLiteral("Probe Meet"));
        type(modal, "txtMeetDate_0", QStringLiteral("3/5/2026"));
        type(modal, "txtMeetDate_1", QStringLiteral("3/7/2026"));
        click(modal, "cmdOk");
    } else if (modal->objectName() == QLatin1String("frmMeetDesc2")) {
        click(modal, "cmdOk");
    } else {
        return false;
    }
    return true;
}

void unexpected(QWidget* modal)
{
    const auto* box = qobject_cast<QMessageBox*>(modal);
    note(QStringLiteral("unexpected window ") + modal->objectName() + QStringLiteral(" '") + modal->windowTitle()
         + QStringLiteral("' ") + (box ? box->text() : QString()));
    modal->close();
}

void probe()
{
    auto* timer = new QTimer(qApp);
    auto step = std::make_shared<int>(0);
    auto ticks = std::make_shared<int>(0);
    auto quiet = std::make_shared<int>(0); // ticks since the last modal window
    QObject::connect(timer, &QTimer::timeout, [timer, step, ticks, quiet] {
        if (++*ticks > 1200) { // a minute
            note(QStringLiteral("timeout at step ") + QString::number(*step));
            timer->stop();
            QCoreApplication::exit(3);
            return;
        }
        QWidget* window = mainWindow();
        QWidget* modal = QApplication::activeModalWidget();
        if (!window || (modal && !modal->isVisible()))
            return;
        *quiet = modal ? 0 : *quiet + 1;
        switch (*step) {
        case 0: // the first start settles with no meet open
            if (modal || !window->windowTitle().contains(QLatin1String("No Database Open")))
                return;
            note(QStringLiteral("idle: ") + window->windowTitle());
            runCommand(window, "mnuHelpContent");
            *step = 1;
            return;
        case 1: // the help contents are shown
            for (QWidget* top : QApplication::topLevelWidgets()) {
                for (QTextBrowser* browser : top->findChildren<QTextBrowser*>()) {
                    const QString text = browser->toPlainText().trimmed();
                    if (!top->isVisible() || text.isEmpty())
                        continue;
                    note(QStringLiteral("help: ") + text.section(QLatin1Char('\n'), 0, 0));
                    notePictures(browser);
                    top->close();
                    runCommand(window, "mnuOpenDb");
                    *step = 2;
                    return;
                }
            }
            return;
        case 2: // a new meet is made and opened
            if (modal) {
                if (!answerNewMeet(modal))
                    unexpected(modal);
                return;
            }
            // The title names the meet before its log-in: the meet is open once no window has come for a while.
            if (*quiet < 20 || !window->windowTitle().contains(meetFile()))
                return;
            note(QStringLiteral("meet: ") + window->windowTitle());
            runCommand(window, "mnuRptGenericFormsVertical");
            *step = 3;
            return;
        case 3: // the blank sheet waits in the preview
            if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal)) {
                preview->printer()->setOutputFormat(QPrinter::PdfFormat);
                preview->printer()->setOutputFileName(qEnvironmentVariable("VELMORA_PROBE_PDF"));
                if (auto* widget = preview->findChild<QPrintPreviewWidget*>())
                    widget->print();
                preview->reject();
                *step = 4;
            } else if (modal) {
                unexpected(modal);
            }
            return;
        default:
            if (modal)
                return;
            note(QStringLiteral("done"));
            timer->stop();
            runCommand(window, "mnuExitProg");
            return;
        }
    });
    timer->start(50);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(probe)

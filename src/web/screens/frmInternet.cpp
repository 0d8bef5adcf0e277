#include "web/screens/frmInternet.h"

#include "common/screens/ScreenHelpers.h"
#include "database/session/ProgramSettings.h"
#include "platform/net/FtpUpload.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/screens/Typing.h"
#include "shell/screens/frmLogIn.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace velmora::web {

using namespace Qt::StringLiterals;
namespace SettingsLine = database::SettingsLine;

namespace {

const QString OpenCaption = u"&Open Web Site and Upload Event Index"_s;
const QString UploadCaption = u"Upload Event Index"_s;
const QString PlainFtpCaption = u"Plain FTP: send the password in clear text"_s;

QLineEdit* addBox(QVBoxLayout* layout, const QString& name, const QString& caption)
{
    if (!caption.isEmpty()) {
        auto* label = new QLabel(caption);
        layout->addWidget(label);
    }
    auto* box = new QLineEdit;
    box->setObjectName(name);
    layout->addWidget(box);
    return box;
}

QLineEdit* addDelayRow(QGridLayout* grid, int index, const QString& caption, const QString& value)
{
    auto* label = new QLabel(caption);
    label->setObjectName(u"lblDelay_"_s + QString::number(index));
    auto* box = new QLineEdit(value);
    box->setObjectName(u"txtDelay_"_s + QString::number(index));
    box->setMaximumWidth(70);
    label->setBuddy(box);
    grid->addWidget(label, index, 0);
    grid->addWidget(box, index, 1);
    return box;
}

QButtonGroup* addOptions(QWidget* owner, QGroupBox* frame, const QString& name, const QStringList& captions,
                         bool across)
{
    auto* group = new QButtonGroup(owner);
    QBoxLayout* layout = across ? static_cast<QBoxLayout*>(new QHBoxLayout(frame)) : new QVBoxLayout(frame);
    for (int i = 0; i < captions.size(); ++i) {
        auto* option = new QRadioButton(captions.at(i));
        option->setObjectName(name + u"_"_s + QString::number(i));
        group->addButton(option, i);
        layout->addWidget(option);
    }
    if (across)
        layout->addStretch();
    return group;
}

// The number a text begins with, as a delay box is read (0 when it begins with none).
double leadingNumber(const QString& text)
{
    static const QRegularExpression number(u"^\\s*[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)"_s);
    const QRegularExpressionMatch match = number.match(text);
    if (!match.hasMatch())
        return 0;
    QString digits = match.captured(0).trimmed();
    digits.replace(u',', u'.');
    return digits.toDouble();
}

} // namespace

frmInternet::frmInternet(net::FtpService& ftp, database::ProgramSettingsRecord& settings,
                         database::SecretStore& secrets, ui::Prompt& prompt, WebPublisher::Meet meet, QWidget* parent)
    : QDialog(parent), m_ftp(ftp), m_settings(settings), m_secrets(secrets), m_prompt(prompt), m_meet(std::move(meet))
{
    setObjectName(u"frmInternet"_s);
    setWindowTitle(u"Web"_s);
    auto* layout = new QVBoxLayout(this);

    auto* hint = new QLabel(u"Address of the web site as an FTP URL, such as ftp://ftp.example.com or "
                            u"ftp://example.com\n(ftps:// for an encrypted connection) :"_s);
    hint->setObjectName(u"sivbLB2"_s);
    layout->addWidget(hint);
    m_address = addBox(layout, u"txtFTPaddress"_s, QString());
    m_user = addBox(layout, u"txtFTPusername"_s, u"User Name :"_s);
    m_password = addBox(layout, u"txtFTPpassword"_s, u"Password :"_s);
    shell::makePasswordBox(m_password);
    m_plainFtp = new QCheckBox(PlainFtpCaption);
    m_plainFtp->setObjectName(u"chkPlainFtp"_s);
    m_plainFtp->setToolTip(u"Only for a site that offers no encrypted connection (TLS)."_s);
    layout->addWidget(m_plainFtp);
    auto* dirLabel = new QLabel(u"Working Directory (no spaces allowed and is case sensitive) :"_s);
    dirLabel->setObjectName(u"lblDir"_s);
    layout->addWidget(dirLabel);
    m_directory = addBox(layout, u"txtFTPDirectory"_s, QString());
    auto* examples = new QLabel(u"Working Directory examples -  If NT: main\\results;  If Unix: main/results. "
                                u"For pages that go into the log-in folder itself, leave the directory blank and "
                                u"choose Unix."_s);
    examples->setObjectName(u"Label1"_s);
    examples->setWordWrap(true);
    layout->addWidget(examples);

    auto* serverFrame = new QGroupBox(u"Server Type"_s);
    serverFrame->setObjectName(u"SSFrame1"_s);
    m_serverType = addOptions(this, serverFrame, u"optUnixNT"_s, {u"NT Server :"_s, u"Unix Server :"_s}, true);
    m_serverType->button(1)->setChecked(true);
    layout->addWidget(serverFrame);

    auto* delays = new QGridLayout;
    m_heatDelay = addDelayRow(delays, 0, u"Seconds delay for heat refresh :"_s, u"30"_s);
    m_eventDelay = addDelayRow(delays, 1, u"Seconds delay for event results refresh :"_s, u"60"_s);
    delays->setColumnStretch(2, 1);
    layout->addLayout(delays);

    auto* sortFrame = new QGroupBox(u"Event Sort"_s);
    sortFrame->setObjectName(u"SSFrame2"_s);
    m_sort = addOptions(this, sortFrame, u"optSort"_s, {u"Session"_s, u"Event Number"_s, u"Publication"_s}, false);
    m_sort->button(0)->setChecked(true);
    layout->addWidget(sortFrame);

    m_pictures = new QCheckBox(u"Include link to picture files"_s);
    m_pictures->setObjectName(u"chkLinkToPictures"_s);
    layout->addWidget(m_pictures);
    m_runKeys = new QCheckBox(u"Enable F10, F11, F12 from Run"_s);
    m_runKeys->setObjectName(u"chkEnableF11"_s);
    m_runKeys->setChecked(true);
    layout->addWidget(m_runKeys);

    m_open = new QPushButton(OpenCaption);
    m_open->setObjectName(u"cmdOpenLoadSite"_s);
    m_open->setAutoDefault(false);
    layout->addWidget(m_open);
    m_closeSite = new QPushButton(u"Close &Web Site"_s);
    m_closeSite->setObjectName(u"cmdCloseWebSite"_s);
    m_closeSite->setAutoDefault(false);
    layout->addWidget(m_closeSite);

    auto* bottom = new QWidget;
    bottom->setObjectName(u"vsBottBott"_s);
    auto* bottomRow = new QHBoxLayout(bottom);
    bottomRow->setContentsMargins(0, 0, 0, 0);
    m_close = new QPushButton(u"&Close"_s);
    m_close->setObjectName(u"cmdClose"_s);
    m_close->setAutoDefault(false);
    bottomRow->addStretch();
    bottomRow->addWidget(m_close);
    bottomRow->addStretch();
    layout->addWidget(bottom);

    connect(m_open, &QPushButton::clicked, this, &frmInternet::cmdOpenLoadSite_Click);
    connect(m_closeSite, &QPushButton::clicked, this, &frmInternet::cmdCloseWebSite_Click);
    connect(m_close, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
    // Each box has its whole text selected as the keyboard comes to it, so typing replaces it.
    m_typing = new ui::TypedForm(this, m_prompt);
    for (QLineEdit* box : {m_address, m_user, m_password, m_directory, m_heatDelay, m_eventDelay})
        m_typing->addField(box);

    setMinimumWidth(560);
    Form_Load();
    adjustSize();
    common::PositionForm(this, 0.5, 0.25);
}

void frmInternet::Form_Load()
{
    m_busy = false;
    // The screen shows what the settings file holds, line by line; the password is the keyring's.
    const auto line = [](SettingsLine::Line at) { return database::ReadSystemSetting(at); };
    if (auto v = line(SettingsLine::FtpAddress))
        m_address->setText(*v);
    if (auto v = line(SettingsLine::HeatRefreshDelay))
        m_heatDelay->setText(*v);
    if (auto v = line(SettingsLine::EventRefreshDelay))
        m_eventDelay->setText(*v);
    if (auto v = line(SettingsLine::FtpUserName))
        m_user->setText(*v);
    m_password->setText(m_settings.FtpPassword.trimmed().isEmpty() ? QString() : m_settings.FtpPassword);
    if (auto v = line(SettingsLine::FtpDirectory))
        m_directory->setText(*v);
    if (auto v = line(SettingsLine::FtpServerType); v && (*v == u"0"_s || *v == u"1"_s))
        m_serverType->button(v->toInt())->setChecked(true);
    if (auto v = line(SettingsLine::WebEventOrder); v && (*v == u"0"_s || *v == u"1"_s || *v == u"2"_s))
        m_sort->button(v->toInt())->setChecked(true);
    if (auto v = line(SettingsLine::WebFunctionKeys))
        m_runKeys->setChecked(leadingNumber(*v) != 0);
    if (auto v = line(SettingsLine::WebPictureLinks))
        m_pictures->setChecked(leadingNumber(*v) != 0);
    m_plainFtp->setChecked(database::PlainFtpAllowed(m_settings, m_address->text().trimmed()));
    resetOpenCaption();
}

void frmInternet::resetOpenCaption()
{
    m_open->setText(m_ftp.WebSiteOpen ? UploadCaption : OpenCaption);
}

void frmInternet::copyConnection()
{
    m_settings.FtpAddress = m_address->text().trimmed();
    m_settings.FtpUserName = m_user->text();
    m_settings.FtpPassword = m_password->text();
    m_settings.FtpDirectory = m_directory->text();
    m_settings.FtpServerType = m_serverType->checkedId() == 0 ? 0 : 1;
    // A tick velmora.ini refuses holds for this run of the program; it is said once, as a tick
    // that stands is not written again.
    QString error;
    if (!database::SetPlainFtpAllowed(m_settings, m_settings.FtpAddress, m_plainFtp->isChecked(), &error))
        m_prompt.error(u"Problem writing to the installation's settings file: "_s + error + u"\r\r"_s
                       + (m_plainFtp->isChecked() ? u"Plain FTP is ticked for "_s : u"Plain FTP is off for "_s)
                       + m_settings.FtpAddress + u" until the program is closed, not kept for its next start."_s);
    // What the site says next is not of the refused file: it is said as ever.
    if (!error.isEmpty())
        m_prompt.userActs();
}

bool frmInternet::checkDelay(QLineEdit* box, const QString& below, const QString& unusable, qint16& value)
{
    const double seconds = leadingNumber(box->text());
    if (seconds < 5) {
        m_prompt.message(below);
        box->setText(u"5"_s);
        m_typing->returnTo(box);
        return false;
    }
    // The whole text a number of seconds that the setting can hold; a half rounds to the even one.
    static const QRegularExpression whole(u"^\\s*\\+?(\\d+([.,]\\d*)?|[.,]\\d+)\\s*$"_s);
    const double rounded = std::nearbyint(seconds);
    if (!whole.match(box->text()).hasMatch() || rounded > 32767) {
        m_prompt.message(unusable);
        m_typing->returnTo(box);
        return false;
    }
    value = qint16(rounded);
    return true;
}

bool frmInternet::cmdClose_Click()
{
    if (m_busy)
        return false;
    if (!keepScreen())
        return false;
    m_closing = true;
    accept();
    return true;
}

bool frmInternet::keepScreen()
{
    qint16 heat = 0;
    qint16 event = 0;
    if (!checkDelay(m_heatDelay,
                    u"The heat refresh delay cannot be less than 5 seconds.\rThe recommended delay is 30 seconds."_s,
                    u"The heat refresh delay must be a number of seconds from 5 to 32767.\rThe recommended delay is "
                    u"30 seconds."_s,
                    heat))
        return false;
    if (!checkDelay(m_eventDelay,
                    u"The event results refresh delay cannot be less than 5 seconds.\rThe recommended delay is 60 "
                    u"seconds."_s,
                    u"The event results refresh delay must be a number of seconds from 5 to 32767.\rThe recommended "
                    u"delay is 60 seconds."_s,
                    event))
        return false;
    copyConnection();
    m_settings.HeatRefreshDelay = heat;
    m_settings.EventRefreshDelay = event;
    m_settings.WebEventOrder = qint16(std::max(0, m_sort->checkedId()));
    m_settings.WebFunctionKeys = m_runKeys->isChecked();
    m_settings.WebPictureLinks = m_pictures->isChecked();
    database::SaveSystemSettings(m_secrets, m_settings, m_prompt);
    return true;
}

void frmInternet::reject()
{
    // The close box and Escape: refused while a command runs; otherwise Close runs first, and
    // the window closes whatever it says (a refused delay saves nothing).
    if (m_busy)
        return;
    if (!m_closing) {
        m_closing = true;
        keepScreen();
    }
    QDialog::reject();
}

void frmInternet::cmdOpenLoadSite_Click()
{
    if (m_busy || m_ftp.busy())
        return;
    m_busy = true;
    copyConnection();
    const run::WebSettings web = run::WebSettingsOf(m_settings);
    // The screen stays live while the site answers; the busy flag keeps its commands from running.
    const auto pump = [] { QCoreApplication::processEvents(); };
    run::LiveUploadScreen screen;
    screen.status = [this](const QString& text) { m_open->setText(text); };
    screen.keepAlive = pump;
    WebPublisher site(m_ftp, web, m_prompt, m_meet, screen, TimeoutMs);
    const auto step = [&](const QString& caption) {
        m_open->setText(caption);
        pump();
    };

    bool goOn = true;
    if (!m_ftp.WebSiteOpen) {
        step(u"Logging on to Web Site"_s);
        goOn = site.LogOnCheck();
    }
    if (goOn) {
        step(u"Uploading Frame for web page"_s);
        goOn = site.WriteFramePage();
    }
    if (goOn) {
        step(u"Uploading Event Index for web page"_s);
        goOn = site.WriteEventIndexPage(IndexOrder(std::max(0, m_sort->checkedId())));
    }
    if (goOn) {
        step(u"Uploading Main.htm for web page"_s);
        if (site.WriteWelcomePage()
            && m_prompt.yesNo(u"Web pages successfully uploaded.\r\rLoad default result files for event results not "
                              u"uploaded yet ?"_s)
                   == ui::Answer::Yes
            && site.UploadPlaceholderPages())
            m_prompt.message(u"Uploading completed."_s);
    }
    resetOpenCaption();
    m_busy = false;
    cmdClose_Click();
}

void frmInternet::cmdCloseWebSite_Click()
{
    if (m_busy)
        return;
    if (m_ftp.WebSiteOpen)
        m_ftp.closeSite([] { QCoreApplication::processEvents(); });
    resetOpenCaption();
    cmdClose_Click();
}

} // namespace velmora::web

#include "AboutWindow.h"

#include "ProgramVersion.h"
#include "UserDialogs.h"

#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace tessera::browser {

using namespace Qt::StringLiterals;

const QStringList &systemInfoPrograms()
{
    // Programs whose purpose is to describe the machine come first (HardInfo under its
    // current and its older name, KDE's Info Center, CPU-X, I-Nex, the GTK face of lshw);
    // the GNOME and MATE system monitors, which at least show the system's resources and
    // are present on most desktops, come last.
    static const QStringList programs{
        u"hardinfo2"_s, u"hardinfo"_s, u"kinfocenter"_s, u"cpu-x"_s, u"i-nex"_s, u"lshw-gtk"_s,
        u"gnome-system-monitor"_s, u"mate-system-monitor"_s,
    };
    return programs;
}

QString findSystemInfoProgram(const QStringList &folders)
{
    for (const QString &program : systemInfoPrograms()) {
        const QString path = QStandardPaths::findExecutable(program, folders);
        if (!path.isEmpty())
            return path;
    }
    return {};
}

AboutWindow::AboutWindow(UserDialogs &dialogs, QWidget *parent) : QDialog(parent), m_dialogs(dialogs)
{
    setObjectName(u"frmAbout"_s);
    setWindowTitle(u"About "_s + productName());

    m_lblTitle = new QLabel(productName(), this);
    m_lblTitle->setObjectName(u"lblTitle"_s);
    QFont titleFont = m_lblTitle->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    m_lblTitle->setFont(titleFont);

    m_lblVersion = new QLabel(u"Version "_s + ProgramVersion().text() + u"  - PreRelease for Stewards Use Only "_s,
                              this);
    m_lblVersion->setObjectName(u"lblVersion"_s);

    auto *line = new QFrame(this);
    line->setObjectName(u"lineSeparator"_s);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    // The terms of use; there are none to show for now.
    m_lblDisclaimer = new QLabel(QString(), this);
    m_lblDisclaimer->setObjectName(u"lblDisclaimer"_s);
    m_lblDisclaimer->setWordWrap(true);

    m_cmdOk = new QPushButton(u"OK"_s, this);
    m_cmdOk->setObjectName(u"cmdOk"_s);
    m_cmdOk->setDefault(true);
    m_cmdSysInfo = new QPushButton(u"System Info..."_s, this);
    m_cmdSysInfo->setObjectName(u"cmdSysInfo"_s);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_lblTitle);
    texts->addWidget(m_lblVersion);
    texts->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_lblDisclaimer, 1);
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(m_cmdSysInfo);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(texts, 1);
    layout->addWidget(line);
    layout->addLayout(buttons);

    connect(m_cmdOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cmdSysInfo, &QPushButton::clicked, this, &AboutWindow::startSystemInfo);

    layout->setContentsMargins(16, 16, 16, 12);
    setMinimumSize(440, 170);
    resize(minimumSize());
}

void AboutWindow::startSystemInfo()
{
    const QString program = findSystemInfoProgram(m_searchPath);
    // A program that cannot be started is as unavailable as one that is missing.
    if (program.isEmpty() || m_dialogs.startProgram(program, QFileInfo(program).absolutePath()) <= 32)
        m_dialogs.message(QString(), u"System Information Is Unavailable At This Time"_s, UserDialogs::Icon::None,
                          UserDialogs::Buttons::Ok);
}

} // namespace tessera::browser

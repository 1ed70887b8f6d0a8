#pragma once

// A program folder in a temporary folder, holding the chosen support files, with a main
// window started in it and its dialogs scripted.
#include "MainWindow.h"
#include "RecordingDialogs.h"
#include "WindowControl.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace tessera::browser::testing {

using tessera::testing::child;

inline QString builtSupportFile(const QString &name)
{
    return QStringLiteral(TESSERA_PROGRAM_DIR) + u'/' + name;
}

// A program folder holding the chosen support files, and a main window started in it.
class Started {
public:
    explicit Started(const QStringList &supportFiles)
        : m_oldCurrent(QDir::currentPath()), m_oldHome(qgetenv("TESSERA_HOME"))
    {
        for (const QString &name : supportFiles) {
            if (!QFile::copy(builtSupportFile(name), dir.filePath(name)))
                qFatal("cannot copy a support file; is the program folder built?");
        }
        qputenv("TESSERA_HOME", QFile::encodeName(dir.path()));
        window = std::make_unique<MainWindow>(dialogs);
    }
    ~Started()
    {
        window.reset();
        QDir::setCurrent(m_oldCurrent);
        if (m_oldHome.isNull())
            qunsetenv("TESSERA_HOME");
        else
            qputenv("TESSERA_HOME", m_oldHome);
    }

    bool load() { return window->load(); }

    template <class Widget = QWidget>
    Widget *find(const QString &name) const
    {
        return window->findChild<Widget *>(name);
    }

    QTemporaryDir dir;
    RecordingDialogs dialogs;
    std::unique_ptr<MainWindow> window;

private:
    QString m_oldCurrent;
    QByteArray m_oldHome;
};

} // namespace tessera::browser::testing

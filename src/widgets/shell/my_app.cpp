#include "my_app.h"

#include "application.h"
#include "app/app_info.h"
#include "enter_presses_button.h"
#include "main_window.h"
#include "projects/projet_store.h"
#include "style/theme.h"
#include "utils/pictures.h"

#include <QDirIterator>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QThreadPool>

MyApp::MyApp()
    : m_saveQueue(std::make_unique<QThreadPool>())
{
    m_saveQueue->setMaxThreadCount(1);

    QCoreApplication::setOrganizationName(AppInfo::organizationName());
    QCoreApplication::setApplicationName(AppInfo::applicationName());
    QCoreApplication::setApplicationVersion(AppInfo::version());
    QGuiApplication::setDesktopFileName(AppInfo::desktopId());
    // The window and the task bar pick the icon size they need among those the resources hold.
    QIcon icon;
    for (QDirIterator size(QStringLiteral(":/icons"), QDirIterator::Subdirectories); size.hasNext();)
        if (const QFileInfo file = size.nextFileInfo(); file.isFile())
            icon.addFile(file.filePath());
    QGuiApplication::setWindowIcon(icon);

    // Decoded on other cores while the fonts load: the first frame shows these pictures (the
    // side bar's logo, the page header's avatar and the wizard's picture).
    Pictures::preload({ QStringLiteral(":/assets/brisaven1.png"), QStringLiteral(":/assets/user.jpg"),
                        QStringLiteral(":/assets/home2.jpg") });
    // Read and decoded on another core meanwhile, so that "Projets" finds the saved projects
    // ready; the page still reads the file as it is when it opens.
    ProjetStore().preload();
    Theme::apply();
    EnterPressesButton::install();
    m_window = std::make_unique<MainWindow>();
    m_window->setRootPage(new Application(*this));
}

MyApp::~MyApp() = default;

void MyApp::show()
{
    if (m_window->fitInto(m_window->screen()->availableGeometry()))
        m_window->showMaximized();
    else
        m_window->show();
}

#include "my_app.h"

#include "application.h"
#include "app/app_info.h"
#include "main_window.h"
#include "style/theme.h"
#include "utils/pictures.h"

#include <QGuiApplication>
#include <QIcon>

MyApp::MyApp()
{
    QCoreApplication::setOrganizationName(AppInfo::organizationName());
    QCoreApplication::setApplicationName(AppInfo::applicationName());
    QCoreApplication::setApplicationVersion(AppInfo::version());
    QGuiApplication::setDesktopFileName(AppInfo::desktopId());
    QIcon icon;
    for (const int size : { 16, 24, 32, 48, 64, 128, 256 })
        icon.addFile(QStringLiteral(":/icons/%1x%1/apps/%2.png").arg(size).arg(AppInfo::desktopId()));
    QGuiApplication::setWindowIcon(icon);

    // Decoded on another core while the fonts load: the first frame shows both pictures.
    Pictures::preload({ QStringLiteral(":/assets/brisaven1.png"), QStringLiteral(":/assets/user.jpg") });
    Theme::apply();
    m_window = std::make_unique<MainWindow>();
    m_window->setRootPage(new Application(*this));
}

MyApp::~MyApp() = default;

void MyApp::show()
{
    m_window->show();
}

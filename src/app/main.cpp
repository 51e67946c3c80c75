#include "home/application.h"
#include "shell/main_window.h"
#include "my_app.h"

#include <QApplication>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

int main(int argc, char* argv[])
{
#ifdef Q_OS_WIN
    // Held until the process ends: the installer and the uninstaller wait while it exists, so that
    // they never replace or remove the files of a Brisaven that runs (packaging/windows/).
    CreateMutexW(nullptr, FALSE, L"Brisaven.EnCours");
#endif
    QApplication application(argc, argv);

    MyApp root;
    root.window().setRootPage(root.createHome());
    root.show();
    return QApplication::exec();
}

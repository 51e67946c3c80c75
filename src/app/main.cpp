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
    // Poppins is drawn by FreeType, as on Linux: with the screen scaled to 150 % or 200 %, Windows'
    // own engine, under Wine at least, drew the texts of its regular weight (the side bar's, the
    // steps' captions) in a serif face.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
    QApplication application(argc, argv);

    MyApp root;
    root.window().setRootPage(root.createHome());
    root.show();
    return QApplication::exec();
}

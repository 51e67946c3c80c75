#include "home/application.h"
#include "shell/main_window.h"
#include "shell/my_app.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    MyApp root;
    root.window().setRootPage(new Application(root));
    root.show();
    return QApplication::exec();
}

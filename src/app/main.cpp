#include "home/application.h"
#include "shell/main_window.h"
#include "my_app.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    MyApp root;
    root.window().setRootPage(root.createHome());
    root.show();
    return QApplication::exec();
}

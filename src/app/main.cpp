#include "shell/my_app.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);

    MyApp root;
    root.show();
    return QApplication::exec();
}

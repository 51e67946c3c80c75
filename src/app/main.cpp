#include "shell/my_app.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brisaven"));
    QApplication::setOrganizationName(QStringLiteral("Brisaven"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.1"));

    MyApp root;
    root.show();
    return QApplication::exec();
}

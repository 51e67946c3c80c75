#include "my_app.h"

#include "application.h"
#include "main_window.h"
#include "style/theme.h"

MyApp::MyApp()
{
    Theme::apply();
    m_window = std::make_unique<MainWindow>();
    m_window->setRootPage(new Application(*this));
}

MyApp::~MyApp() = default;

void MyApp::show()
{
    m_window->show();
}

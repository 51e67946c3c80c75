#include "my_app.h"

#include "application.h"
#include "main_window.h"
#include "style/theme.h"
#include "utils/pictures.h"

MyApp::MyApp()
{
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

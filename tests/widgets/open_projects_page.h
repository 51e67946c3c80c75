#pragma once

#include "home/application.h"
#include "projets/projets_siulation.h"
#include "shell/main_window.h"
#include "my_app.h"
#include "shell/side_bar.h"
#include "shell/side_bar_entry.h"

#include <QSignalSpy>
#include <QTest>

// Opens "Projets" through the side bar as a user would, and returns the page once it has read
// the store.
inline ProjetsSiulation* openProjectsPage(MyApp& app)
{
    auto* shell = app.window().findChild<Application*>();
    QTest::mouseClick(shell->sideBar()->entry(2), Qt::LeftButton);
    auto* list = qobject_cast<ProjetsSiulation*>(shell->page());
    if (list && list->isLoading())
        QSignalSpy(list, &ProjetsSiulation::loaded).wait();
    return list;
}

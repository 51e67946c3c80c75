#include "application.h"

#include "about/about_us.h"
#include "nouveau/nouvell_simulation.h"
#include "nouveau/wizard_entry.h"
#include "projets/projets_siulation.h"
#include "shell/side_bar.h"
#include "simulations/simulation_page.h"
#include "style/material_icons.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

template <class Page>
QWidget* makePage(MyApp& app)
{
    return new Page(app);
}

QList<SideBar::Entry> sideBarEntries(const std::array<Application::PageDescription, 4>& pages)
{
    QList<SideBar::Entry> entries;
    for (const Application::PageDescription& page : pages)
        entries.append({ page.icon, page.label });
    return entries;
}

}

Application::Application(MyApp& app, QWidget* parent)
    : QWidget(parent)
    , m_app(app)
    , m_pages({ {
          { MaterialIcons::addCircleOutline, QStringLiteral("Nouveau"), makePage<NouvellSimulation> },
          { MaterialIcons::trendingUp, QStringLiteral("Simulation"), makePage<SimulationPage> },
          { MaterialIcons::bookmarkBorder, QStringLiteral("Projets"), makePage<ProjetsSiulation> },
          { MaterialIcons::infoOutline, QStringLiteral("Apropos"), makePage<AboutUs> },
      } })
    , m_sideBar(new SideBar(sideBarEntries(m_pages), this))
    , m_pageArea(new QWidget(this))
{
    setObjectName(QStringLiteral("application"));
    m_pageArea->setObjectName(QStringLiteral("pageArea"));
    auto* pageLayout = new QVBoxLayout(m_pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_sideBar);
    layout->addWidget(m_pageArea, 1);

    connect(m_sideBar, &SideBar::entrySelected, this, &Application::select);
    m_sideBar->setSelectedIndex(m_pageIndex);
    showPage();
}

Application::~Application() = default;

void Application::select(int index)
{
    // Every selection gives the side bar back its fresh form; only another entry changes the page.
    m_sideBar->resetExtended();
    m_sideBar->setSelectedIndex(index);
    if (index == m_pageIndex)
        return;
    m_pageIndex = index;
    showPage();
}

void Application::showPage()
{
    delete m_page;
    m_page = m_pages[static_cast<std::size_t>(m_pageIndex)].create(m_app);
    m_page->setParent(m_pageArea);
    m_pageArea->layout()->addWidget(m_page);
    m_page->show();
    if (auto* projets = qobject_cast<ProjetsSiulation*>(m_page))
        connect(projets, &ProjetsSiulation::takeUpRequested, this, &Application::takeUp);
}

void Application::takeUp(const ProjetRecord& record, const EntryInputs& inputs)
{
    // Once the press is over: the change of page discards the projects page that asks.
    QMetaObject::invokeMethod(this, [this, record, inputs] {
        select(0);
        if (auto* wizard = qobject_cast<NouvellSimulation*>(m_page))
            wizard->entry().takeUp(record, inputs);
    }, Qt::QueuedConnection);
}

/*
 * Switches between four pages beside a side bar and links them to the views pushed onto the main
 * window. One page exists at a time: showPage() deletes the old one and builds the next.
 * m_takenRoom remembers, across that change, which room of which building a project was taken up
 * from; openBuilding() sets it, openResult() uses it to offer a replacement, and another choice in
 * the side bar or taking up a project on its own clears it. Changes to buildings run as jobs of
 * SavedProjects, and their finished handlers bring the screen up to date.
 */
#include "application.h"

#include "about/about_us.h"
#include "building/building_list.h"
#include "building/building_file_names.h"
#include "building/building_summary.h"
#include "building/resolved_building.h"
#include "projets/building_name_dialog.h"
#include "projets/delete_building_dialog.h"
#include "pdf/pdf_api.h"
#include "saved/change_buildings_job.h"
#include "saved/export_building_job.h"
#include "saved/print_building_job.h"
#include "saved/saved_projects.h"
#include "sheet/sheet_button.h"
#include "shell/modal_overlay.h"
#include "totals/totals_view.h"
#include "nouveau/nouvell_simulation.h"
#include "projets/chart_historique.h"
#include "projets/projets_siulation.h"
#include "result/bar_chart_sample7.h"
#include "shell/main_window.h"
#include "shell/side_bar.h"
#include "simulations/simulation_page.h"
#include "style/material_icons.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QShowEvent>

#include <utility>
#include <QVBoxLayout>

namespace {

QList<SideBar::Entry> sideBarEntries(const std::array<Application::PageDescription, 4>& pages)
{
    QList<SideBar::Entry> entries;
    // The order counts: an entry's position is the index that entrySelected reports and that
    // showPage() looks up in m_pages.
    for (const Application::PageDescription& page : pages)
        entries.append({ page.icon, page.label });
    return entries;
}

}

// The side bar's entries are read from m_pages during initialisation, so the class has to declare
// m_pages before m_sideBar.
Application::Application(Accumulators& accumulators, SavedProjects& projects, Drafts& drafts, MainWindow& window,
                         QWidget* parent)
    : QWidget(parent)
    , m_accumulators(accumulators)
    , m_projects(projects)
    , m_drafts(drafts)
    , m_window(window)
    , m_pages({ {
          { MaterialIcons::addCircleOutline, QStringLiteral("Nouveau"), &Application::makeWizard },
          { MaterialIcons::trendingUp, QStringLiteral("Simulation"), &Application::makeSimulation },
          { MaterialIcons::bookmarkBorder, QStringLiteral("Projets"), &Application::makeProjects },
          { MaterialIcons::infoOutline, QStringLiteral("Apropos"), &Application::makeAbout },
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

    connect(m_sideBar, &SideBar::entrySelected, this, [this](int index) {
        // The user's own choice of page begins something else than a room taken up.
        if (index != m_pageIndex)
            m_takenRoom.reset();
        // The room is forgotten in this handler and not in select(), because takeUp() goes through
        // select() too and has to keep it.
        select(index);
    });
    m_sideBar->setSelectedIndex(m_pageIndex);
    showPage();
}

Application::~Application() = default;

void Application::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The window opens with the keyboard in the client's name, where an entry begins.
    if (!std::exchange(m_shown, true)) {
        // exchange() gives the old value, so this runs on the first show only and a later one
        // leaves the focus where it was.
        if (auto* wizard = qobject_cast<NouvellSimulation*>(m_page))
            wizard->focusFirstField();
    }
}

void Application::select(int index)
{
    // Every selection gives the side bar back its fresh form; only another entry changes the page.
    m_sideBar->resetExtended();
    m_sideBar->setSelectedIndex(index);
    // Choosing the current entry again keeps the page and whatever has been typed in it.
    if (index == m_pageIndex)
        return;
    m_pageIndex = index;
    showPage();
}

void Application::showPage()
{
    // The page is destroyed at once, so this must not run inside a signal of that page; such a
    // caller has to queue the change, as takeUp() does. The first call relies on m_page being
    // null.
    delete m_page;
    m_page = (this->*m_pages[static_cast<std::size_t>(m_pageIndex)].create)();
    m_page->setParent(m_pageArea);
    m_pageArea->layout()->addWidget(m_page);
    m_page->show();
}

void Application::takeUp(const ProjetRecord& record, const EntryInputs& inputs)
{
    // Once the press is over: the change of page discards the projects page that asks.
    QMetaObject::invokeMethod(this, [this, record, inputs] {
        // The view, and the summary it was opened from, if any.
        while (m_window.depth() > 1)
            m_window.pop();
        // If the wizard is already the current page, select() leaves it in place and the same
        // wizard takes the record up; otherwise a new one has just been built.
        select(0);
        if (auto* wizard = qobject_cast<NouvellSimulation*>(m_page))
            wizard->takeUp(record, inputs);
    }, Qt::QueuedConnection);
}

QWidget* Application::makeWizard()
{
    auto* wizard = new NouvellSimulation(m_accumulators, m_drafts);
    connect(wizard, &NouvellSimulation::noticeRequested, this, &Application::notify);
    connect(wizard, &NouvellSimulation::resultRequested, this, &Application::openResult);
    // Both ends matter here: the connection ends with the wizard, so the window's request reaches
    // it only while it is the current page.
    connect(&m_window, &MainWindow::keepRequested, wizard, &NouvellSimulation::keepNow);
    return wizard;
}

QWidget* Application::makeSimulation()
{
    auto* simulator = new SimulationPage;
    connect(simulator, &SimulationPage::noticeRequested, this, &Application::notify);
    return simulator;
}

QWidget* Application::makeProjects()
{
    auto* list = new ProjetsSiulation(m_projects);
    connect(list, &ProjetsSiulation::projetOpened, this, &Application::openProjet);
    connect(list, &ProjetsSiulation::buildingOpened, this, &Application::openBuilding);
    return list;
}

QWidget* Application::makeAbout()
{
    return new AboutUs;
}

void Application::openResult(ProjectEntry* entry)
{
    auto* result = new BarChartSample7(*entry, m_projects);
    connect(result, &BarChartSample7::closeRequested, &m_window, &MainWindow::pop);
    // The room is copied when the result opens, so the handlers below do not depend on what
    // m_takenRoom holds later.
    if (const std::optional<TakenRoom> taken = m_takenRoom) {
        result->offerReplacement(taken->name);
        connect(result, &BarChartSample7::replaceRequested, this, [this, taken](const ProjetRecord& saved) {
            // Equal records may stand in the list more than once; the last of them is used.
            // Without a reference to it, the building is left as it is.
            const std::optional<RoomRef> now = RoomRef::of(m_projects.records().lastIndexOf(saved), saved);
            if (!now)
                return;
            // The next save replaces the room this one now is.
            m_takenRoom = TakenRoom { taken->building, taken->name, *now };
            // The change is a function from the old list to the new one, and it captures copies
            // because it can outlive this handler.
            auto* job = m_projects.ask<ChangeBuildingsJob>([taken, now = *now](const QList<Building>& list) {
                return BuildingList::replaceRoom(list, taken->building, taken->room, now);
            });
            connect(job, &SavedJob::finished, this, [this, job, taken] {
                if (!job->result().failure)
                    notify(QStringLiteral("La pièce est remplacée dans le bâtiment « %1 ».").arg(taken->name), NoticeTone::Plain);
            });
        });
    }
    m_window.push(result);
}

// The view is returned so that openBuilding() can add a takeUpRequested handler of its own, which
// runs after the one connected here.
ChartHistorique* Application::openProjet(const ProjetRecord& record)
{
    auto* view = new ChartHistorique(m_projects, record);
    connect(view, &ChartHistorique::closeRequested, &m_window, &MainWindow::pop);
    connect(view, &ChartHistorique::noticeRequested, this, &Application::notify);
    connect(view, &ChartHistorique::takeUpRequested, this, [this](const ProjetRecord& taken, const EntryInputs& inputs) {
        // A project taken up on its own belongs to no room. When the view was opened from a
        // building, the later handler sets the room again before the queued part of takeUp() runs.
        m_takenRoom.reset();
        takeUp(taken, inputs);
    });
    m_window.push(view);
    return view;
}

void Application::openBuilding(const Building& building)
{
    auto* summary = new BuildingSummary(ResolvedBuilding(building, m_projects.records()));
    connect(summary, &BuildingSummary::closeRequested, &m_window, &MainWindow::pop);
    // The summary is the context object as well as the sender, here and below, so no handler runs
    // with a pointer to a summary that is gone.
    connect(summary, &BuildingSummary::roomOpened, summary, [this, summary](const ProjetRecord& record) {
        ChartHistorique* view = openProjet(record);
        // Taken up from here, the project's next save may take the room's place in the building.
        const QList<ProjetRecord>& records = m_projects.records();
        for (const RoomRef& room : summary->building().rooms()) {
            // A reference counts only while its index lies within the list and the record there is
            // still the one opened: index 3 in a list of three records is passed over.
            if (room.index < records.size() && records[room.index] == record) {
                // Slots run in the order they were connected, so this comes after the reset in
                // openProjet(). Connected before it, the room would be wiped at once. The
                // TakenRoom is a copy and does not need the summary any more.
                connect(view, &ChartHistorique::takeUpRequested, this,
                        [this, taken = TakenRoom { summary->building().id(), summary->building().name(), room }] {
                            m_takenRoom = taken;
                        });
                // A project that stands in the building twice must set one room only, the first
                // that matches.
                break;
            }
        }
    });
    connect(summary, &BuildingSummary::printRequested, summary, [this, summary] {
        summary->totalsView()->sheetButton()->track(m_projects.ask<PrintBuildingJob>(summary->building()));
    });
    connect(summary, &BuildingSummary::exportRequested, summary, [this, summary] {
        // Opens in the documents folder, with the building's name.
        const Building shown = summary->building();
        auto* dialog = new QFileDialog(window(), QStringLiteral("Exporter pour tableur"));
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setNameFilter(QStringLiteral("Fichier CSV (*.csv)"));
        dialog->setDefaultSuffix(QStringLiteral("csv"));
        dialog->setDirectory(PdfApi::documentsFolder());
        dialog->selectFile(BuildingFileNames::csv(shown.name()));
        // The export uses the building as it was when the dialog opened, and works even if the
        // summary has closed in the meantime, since the context is this object.
        connect(dialog, &QFileDialog::fileSelected, this,
                [this, shown](const QString& path) { m_projects.ask<ExportBuildingJob>(shown, path); });
        dialog->open();
    });
    connect(summary, &BuildingSummary::renameRequested, summary, [this, summary] {
        auto* dialog = new BuildingNameDialog(QStringLiteral("Renommer le bâtiment"), summary->building().name());
        auto* overlay = new ModalOverlay(&m_window, ModalOverlay::Dismiss::ByButtonsOnly);
        overlay->hold(dialog);
        connect(dialog, &QDialog::accepted, summary, [this, summary, dialog] {
            // Id and name are copied on acceptance, while summary and dialog still exist. The
            // change finds the building by its id in the list it is given, which need not be the
            // one on screen.
            changeBuildings(summary, [id = summary->building().id(), name = dialog->name()](const QList<Building>& list) {
                return BuildingList::rename(list, id, name);
            });
        });
        overlay->open(dialog->field());
    });
    connect(summary, &BuildingSummary::deleteRequested, summary, [this, summary] {
        auto* dialog = new DeleteBuildingDialog(summary->building().name());
        auto* overlay = new ModalOverlay(&m_window, ModalOverlay::Dismiss::ByClickOutside);
        overlay->hold(dialog);
        // Enter keeps the building: deleting takes a choice of its own.
        QPushButton* keep = dialog->findChild<QPushButton*>(QStringLiteral("annulerButton"));
        connect(dialog, &QDialog::accepted, summary, [this, summary] {
            changeBuildings(summary, [id = summary->building().id()](const QList<Building>& list) {
                return BuildingList::remove(list, id);
            });
        });
        // The button was looked up by its object name; giving it another name in the dialog would
        // make this pointer null.
        overlay->open(keep);
    });
    connect(summary, &BuildingSummary::removeRoomRequested, summary, [this, summary](const RoomRef& room) {
        changeBuildings(summary, [id = summary->building().id(), room](const QList<Building>& list) {
            return BuildingList::removeRoom(list, id, room);
        });
    });
    connect(summary, &BuildingSummary::addRoomsRequested, summary, [this, summary] {
        // Chosen on "Projets", beneath the summary.
        const Building into = summary->building();
        // The building is copied before this, because closing the summary may destroy the object
        // it was read from.
        m_window.pop();
        if (auto* list = qobject_cast<ProjetsSiulation*>(m_page))
            list->startChoosing(into);
    });
    m_window.push(summary);
}

void Application::changeBuildings(BuildingSummary* summary, std::function<QList<Building>(const QList<Building>&)> change)
{
    // Renaming, deleting and removing a room all come through here. The function must carry its
    // own values, since the caller has returned by the time the job finishes.
    auto* job = m_projects.ask<ChangeBuildingsJob>(std::move(change));
    // The summary may be closed before the job finishes; the guarded pointer is then null. The
    // handler's context is this object, so the list on the projects page is still refreshed.
    const QPointer<BuildingSummary> shown(summary);
    connect(job, &SavedJob::finished, this, [this, job, shown] {
        // A change not kept leaves everything as shown; the job says why.
        if (job->result().failure)
            return;
        const QList<Building>& buildings = job->result().buildings;
        // The user may have moved to another page meanwhile; the cast then gives null and there is
        // no list to refresh.
        if (auto* list = qobject_cast<ProjetsSiulation*>(m_page))
            list->showBuildings(buildings);
        // From here on the summary exists but need not be on top. pop() removes the top page,
        // whichever it is, so a view opened over the summary has to be ruled out before closing.
        if (!shown)
            return;
        // A building deleted, here or by another copy, closes its summary.
        if (const std::optional<Building> now = BuildingList::find(buildings, shown->building().id()))
            shown->show(ResolvedBuilding(*now, m_projects.records()));
        else if (m_window.topPage() == shown)
            m_window.pop();
    });
}

void Application::notify(const QString& text, NoticeTone tone)
{
    m_window.notify(text, tone);
}

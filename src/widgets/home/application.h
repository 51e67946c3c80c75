#pragma once

#include "building/building.h"
#include "text/notice_tone.h"
#include "projects/entry_inputs.h"
#include "projects/projet_record.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class Accumulators;
class Building;
class BuildingSummary;
class ChartHistorique;
class ProjectEntry;
class Drafts;
class MainWindow;
class SavedProjects;
class SideBar;

// The home page: the side bar beside the page area, which holds one live page at a time.
// Choosing another entry discards the shown page and creates the chosen one afresh. It is the
// one place that knows the pages: it hands each what it uses, and carries out what they ask for
// (a notice, the result page, a saved project's view) on the window.
class Application : public QWidget {
    Q_OBJECT

public:
    struct PageDescription {
        char16_t icon;
        QString label;
        QWidget* (Application::*create)();
    };

    Application(Accumulators& accumulators, SavedProjects& projects, Drafts& drafts, MainWindow& window,
                QWidget* parent = nullptr);
    ~Application() override;

    [[nodiscard]] int pageIndex() const { return m_pageIndex; }
    [[nodiscard]] QWidget* page() const { return m_page; }
    [[nodiscard]] SideBar* sideBar() const { return m_sideBar; }

    void select(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showPage();
    QWidget* makeWizard();
    QWidget* makeSimulation();
    QWidget* makeProjects();
    QWidget* makeAbout();
    void openResult(ProjectEntry* entry);
    ChartHistorique* openProjet(const ProjetRecord& record);
    void openBuilding(const Building& building);
    // Asks for a change of the buildings; the summary shown, and the projects page beneath, show
    // what it came to.
    void changeBuildings(BuildingSummary* summary, std::function<QList<Building>(const QList<Building>&)> change);
    void notify(const QString& text, NoticeTone tone);
    // Shows the wizard filled with a saved project's inputs, in place of the page and the view.
    void takeUp(const ProjetRecord& record, const EntryInputs& inputs);

    Accumulators& m_accumulators;
    SavedProjects& m_projects;
    Drafts& m_drafts;
    MainWindow& m_window;
    const std::array<PageDescription, 4> m_pages;
    int m_pageIndex = 0;
    bool m_shown = false;
    SideBar* const m_sideBar;
    QWidget* const m_pageArea;
    QWidget* m_page = nullptr;
    // The room of a building whose project the wizard took up: its next saves may replace it.
    struct TakenRoom {
        QString building;
        QString name;
        RoomRef room;
    };
    std::optional<TakenRoom> m_takenRoom;
};

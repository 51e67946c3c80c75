#pragma once

#include "providers/accumulators.h"
#include "text/notice_tone.h"

#include <QObject>

#include <memory>

class Application;
class Drafts;
class MainWindow;
class SavedProjects;

// The root of the application: gives the application its names and icon, applies the theme, and
// owns what the whole application shares: the window, whose first page its creator gives, the
// eight category accumulators, the saved projects and the drafts. It hands the window what the
// saved projects and the drafts tell, whichever page asked. No page knows it.
class MyApp : public QObject {
    Q_OBJECT

public:
    MyApp();
    ~MyApp() override;

    void show();
    [[nodiscard]] MainWindow& window() const { return *m_window; }

    // The saved projects: reading, saving and writing sheets, in order, off the interface thread.
    // A save outlives the page that asked for it.
    [[nodiscard]] SavedProjects& projects() const { return *m_projects; }

    // The wizard's entries not saved yet, kept apart from the saved projects.
    [[nodiscard]] Drafts& drafts() const { return *m_drafts; }

    // The home page, handed what its pages use; the window's first page, whose owner it becomes.
    [[nodiscard]] Application* createHome();

    // The eight category accumulators, for every page that reads or follows the totals.
    [[nodiscard]] Accumulators& accumulators() { return m_accumulators; }

private:
    // Tells the user through the window, or keeps a failure for the next start once it is gone.
    void tell(const QString& text, NoticeTone tone);

    // Declared before the window, so that every page is gone before the accumulators go.
    Accumulators m_accumulators;
    // Declared before the saved projects, which settle them, and the window, whose wizard keeps them.
    std::unique_ptr<Drafts> m_drafts;
    // Declared before the window: the window goes first, then the saves under way are finished.
    std::unique_ptr<SavedProjects> m_projects;
    std::unique_ptr<MainWindow> m_window;
};

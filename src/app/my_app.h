#pragma once

#include "providers/accumulators.h"

#include <QObject>
#include <QPointer>

#include <memory>

class Application;
class Drafts;
class MainWindow;
class ModalOverlay;
class SavedProjects;

// The root of the application: gives the application its names and icon, applies the theme, and
// owns what the whole application shares: the window, whose first page its creator gives, the
// eight category accumulators and the saved projects. It tells what the saves and sheets came to,
// and keeps the window open while saves are under way. No page knows it.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Posts the notice in the window, or keeps it for the next start once the window is gone.
    void tell(const QString& text, bool red);
    // Keeps the red notices that wait their turn in the window for the next start.
    void keepUnreadNotices();
    // Asked to close while saves are under way: says so, and closes once they are done.
    void waitForSaves();

    // Declared before the window, so that every page is gone before the accumulators go.
    Accumulators m_accumulators;
    // Declared before the saved projects, which settle them, and the window, whose wizard keeps them.
    std::unique_ptr<Drafts> m_drafts;
    // Declared before the window: the window goes first, then the saves under way are finished.
    std::unique_ptr<SavedProjects> m_projects;
    std::unique_ptr<MainWindow> m_window;
    QPointer<ModalOverlay> m_waiting;
    bool m_closing = false;  // the window closes once the saves are done
    bool m_quitting = false; // the user chose to quit without waiting
};

#pragma once

#include "notice_bar.h"

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QWidget>

class Drafts;
class ModalOverlay;
class QSessionManager;
class QStackedWidget;
class SavedProjects;

// The application's window: a stack of pages, the root page at the bottom and pages opened
// on top of it above, covering the whole window; and the window's transient notices, the one
// place where notices are posted. Asked to close while saves are under way, it says so and closes
// once they are done; a failure told meanwhile keeps it open. A session that ends makes the saves
// and keeps the drafts first.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // The size the window asks for, and the largest minimum it sets: 960 x 540 is what a
    // 1920 x 1080 screen at 200 % offers.
    static constexpr QSize preferredSize { 1366, 800 };
    static constexpr QSize smallestSize { 960, 540 };
    // Room left around the window for the frame and title bar that the window system adds.
    static constexpr QMargins frameAllowance { 8, 32, 8, 8 };

    MainWindow(SavedProjects& projects, Drafts& drafts, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Places the window inside a screen's free area (the screen without its task bars): at its
    // preferred size, centred, where that fits; otherwise as large as the area allows. Returns
    // true when the preferred size did not fit, so that the window is best shown maximized.
    bool fitInto(const QRect& available);

    // Takes ownership of every page it is given.
    void setRootPage(QWidget* page);
    void push(QWidget* page);
    // Closes the top page; the root page is never closed.
    void pop();

    [[nodiscard]] int depth() const;
    [[nodiscard]] QWidget* topPage() const;
    [[nodiscard]] NoticeBar& notices() const { return *m_notices; }

    // Tells the user: in the window while it is shown; a red notice is otherwise kept for the next
    // start. A red one while the window waits to close keeps it open, so that it can be read.
    void notify(const QString& text, NoticeTone tone);

signals:
    // The window is about to close, or the session to end: what waits to be kept is to be kept now.
    void keepRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void waitForSaves();
    void commitData(QSessionManager& manager);
    // Keeps the red notices that wait their turn for the next start.
    void keepUnreadNotices();

    QStackedWidget* const m_stack;
    NoticeBar* const m_notices;
    QList<QPointer<QWidget>> m_focusBeneath; // one for each page above the root
    SavedProjects& m_projects;
    Drafts& m_drafts;
    QPointer<ModalOverlay> m_waiting;
    bool m_closing = false;  // closes once the saves are done
    bool m_quitting = false; // the user chose to quit without waiting
    bool m_closesOverLoss = false; // told that a close loses what could not be kept, it does
};

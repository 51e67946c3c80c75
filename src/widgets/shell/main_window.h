#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QSize>
#include <QWidget>

class NoticeBar;
class QStackedWidget;

// The application's window: a stack of pages, the root page at the bottom and pages opened
// on top of it above, covering the whole window; and the window's transient notices.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    // The size the window asks for, and the largest minimum it sets: 960 x 540 is what a
    // 1920 x 1080 screen at 200 % offers.
    static constexpr QSize preferredSize { 1366, 800 };
    static constexpr QSize smallestSize { 960, 540 };
    // Room left around the window for the frame and title bar that the window system adds.
    static constexpr QMargins frameAllowance { 8, 32, 8, 8 };

    explicit MainWindow(QWidget* parent = nullptr);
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

private:
    QStackedWidget* const m_stack;
    NoticeBar* const m_notices;
    QList<QPointer<QWidget>> m_focusBeneath; // one for each page above the root
};

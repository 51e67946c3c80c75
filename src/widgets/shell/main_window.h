#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

class NoticeBar;
class QStackedWidget;

// The application's window: a stack of pages, the root page at the bottom and pages opened
// on top of it above, covering the whole window; and the window's transient notices.
class MainWindow : public QWidget {
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Takes ownership of every page it is given.
    void setRootPage(QWidget* page);
    void push(QWidget* page);
    // Closes the top page; the root page is never closed.
    void pop();

    [[nodiscard]] int depth() const;
    [[nodiscard]] QWidget* topPage() const;
    [[nodiscard]] NoticeBar& notices() const { return *m_notices; }

signals:
    void topPageChanged(QWidget* page);

private:
    QStackedWidget* const m_stack;
    NoticeBar* const m_notices;
    QList<QPointer<QWidget>> m_focusBeneath; // one for each page above the root
};

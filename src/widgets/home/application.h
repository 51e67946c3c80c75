#pragma once

#include "projects/entry_inputs.h"
#include "projects/projet_record.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>

class MyApp;
class SideBar;

// The home page: the side bar beside the page area, which holds one live page at a time.
// Choosing another entry discards the shown page and creates the chosen one afresh.
class Application : public QWidget {
    Q_OBJECT

public:
    struct PageDescription {
        char16_t icon;
        QString label;
        std::function<QWidget*(MyApp&)> create;
    };

    explicit Application(MyApp& app, QWidget* parent = nullptr);
    ~Application() override;

    [[nodiscard]] int pageIndex() const { return m_pageIndex; }
    [[nodiscard]] QWidget* page() const { return m_page; }
    [[nodiscard]] SideBar* sideBar() const { return m_sideBar; }

    void select(int index);

private:
    void showPage();
    // Shows the wizard filled with a saved project's inputs, in place of the page and the view.
    void takeUp(const ProjetRecord& record, const EntryInputs& inputs);

    MyApp& m_app;
    const std::array<PageDescription, 4> m_pages;
    int m_pageIndex = 0;
    SideBar* const m_sideBar;
    QWidget* const m_pageArea;
    QWidget* m_page = nullptr;
};

#pragma once

#include "providers/apport2_provider.h"
#include "providers/apport3_provider.h"
#include "providers/apport4_provider.h"
#include "providers/apport5_provider.h"
#include "providers/apport6_provider.h"
#include "providers/apport7_provider.h"
#include "providers/apport8_provider.h"
#include "providers/data_provider_q.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <tuple>

class Drafts;
class MainWindow;
class ModalOverlay;
class SavedProjects;

// The root of the application: gives the application its names and icon, applies the theme,
// owns the window, whose first page its creator gives, and provides the eight category
// accumulators to every page. Each accumulator is created at the first lookup of its type and
// lives as long as the root. It owns the saved projects, tells what their saves and sheets came
// to, and keeps the window open while saves are under way.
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

    // Lookup without subscription.
    template <class Provider>
    [[nodiscard]] Provider& read()
    {
        auto& slot = std::get<std::unique_ptr<Provider>>(m_providers);
        if (!slot)
            slot = std::make_unique<Provider>();
        return *slot;
    }

    // Lookup with subscription: onChange runs on every notification of the accumulator for
    // as long as subscriber lives.
    template <class Provider, class Slot>
    Provider& watch(const QObject* subscriber, Slot&& onChange)
    {
        Provider& provider = read<Provider>();
        connect(&provider, &Accumulator::changed, subscriber, std::forward<Slot>(onChange));
        return provider;
    }

    template <class Provider>
    [[nodiscard]] bool isCreated() const
    {
        return std::get<std::unique_ptr<Provider>>(m_providers) != nullptr;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Posts the notice in the window, or keeps it for the next start once the window is gone.
    void tell(const QString& text, bool red);
    // Asked to close while saves are under way: says so, and closes once they are done.
    void waitForSaves();

    // Declared before the window, so that every page is gone before the accumulators go.
    std::tuple<std::unique_ptr<DataProviderQ>, std::unique_ptr<Apport2Provider>,
               std::unique_ptr<Apport3Provider>, std::unique_ptr<Apport4Provider>,
               std::unique_ptr<Apport5Provider>, std::unique_ptr<Apport6Provider>,
               std::unique_ptr<Apport7Provider>, std::unique_ptr<Apport8Provider>>
        m_providers;
    // Declared before the saved projects, which settle them, and the window, whose wizard keeps them.
    std::unique_ptr<Drafts> m_drafts;
    // Declared before the window: the window goes first, then the saves under way are finished.
    std::unique_ptr<SavedProjects> m_projects;
    std::unique_ptr<MainWindow> m_window;
    QPointer<ModalOverlay> m_waiting;
    bool m_closing = false;  // the window closes once the saves are done
    bool m_quitting = false; // the user chose to quit without waiting
};

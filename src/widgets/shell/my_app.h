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

#include <memory>
#include <tuple>

class MainWindow;
class QThreadPool;

// The root of the application: gives the application its names and icon, applies the theme,
// owns the window, whose first page its creator gives, and provides the eight category
// accumulators to every page. Each accumulator is created at the first lookup of its type and
// lives as long as the root.
class MyApp : public QObject {
    Q_OBJECT

public:
    MyApp();
    ~MyApp() override;

    void show();
    [[nodiscard]] MainWindow& window() const { return *m_window; }

    // One worker thread that carries out the saves of the projects in the order they were asked
    // for. A save outlives the page that asked for it; the root waits for the last one.
    [[nodiscard]] QThreadPool& saveQueue() const { return *m_saveQueue; }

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

private:
    // Declared before the window, so that every page is gone before the accumulators go.
    std::tuple<std::unique_ptr<DataProviderQ>, std::unique_ptr<Apport2Provider>,
               std::unique_ptr<Apport3Provider>, std::unique_ptr<Apport4Provider>,
               std::unique_ptr<Apport5Provider>, std::unique_ptr<Apport6Provider>,
               std::unique_ptr<Apport7Provider>, std::unique_ptr<Apport8Provider>>
        m_providers;
    // Declared before the window: the window goes first, then the saves under way are finished.
    std::unique_ptr<QThreadPool> m_saveQueue;
    std::unique_ptr<MainWindow> m_window;
};

#pragma once

#include "apport2_provider.h"
#include "apport3_provider.h"
#include "apport4_provider.h"
#include "apport5_provider.h"
#include "apport6_provider.h"
#include "apport7_provider.h"
#include "apport8_provider.h"
#include "data_provider_q.h"

#include <QObject>

#include <memory>
#include <tuple>

// The eight category accumulators of the application, each created at the first lookup of its
// type and kept as long as this object. The pages that read or follow the totals are handed it.
class Accumulators {
public:
    Accumulators();
    ~Accumulators();
    Accumulators(const Accumulators&) = delete;
    Accumulators& operator=(const Accumulators&) = delete;

    // Lookup without subscription.
    template <class Provider>
    [[nodiscard]] Provider& read()
    {
        auto& slot = std::get<std::unique_ptr<Provider>>(m_providers);
        if (!slot)
            slot = std::make_unique<Provider>();
        return *slot;
    }

    // Lookup with subscription: onChange runs on every notification of the accumulator for as
    // long as subscriber lives.
    template <class Provider, class Slot>
    Provider& watch(const QObject* subscriber, Slot&& onChange)
    {
        Provider& provider = read<Provider>();
        QObject::connect(&provider, &Accumulator::changed, subscriber, std::forward<Slot>(onChange));
        return provider;
    }

    template <class Provider>
    [[nodiscard]] bool isCreated() const
    {
        return std::get<std::unique_ptr<Provider>>(m_providers) != nullptr;
    }

private:
    std::tuple<std::unique_ptr<DataProviderQ>, std::unique_ptr<Apport2Provider>, std::unique_ptr<Apport3Provider>,
               std::unique_ptr<Apport4Provider>, std::unique_ptr<Apport5Provider>, std::unique_ptr<Apport6Provider>,
               std::unique_ptr<Apport7Provider>, std::unique_ptr<Apport8Provider>>
        m_providers;
};

#pragma once

#include <QObject>

// Observable total of one heat-gain category. Listeners connect to changed(), which is
// emitted synchronously, on the thread that changed the total.
class Accumulator : public QObject {
    Q_OBJECT

public:
    ~Accumulator() override;

    [[nodiscard]] double somme() const { return m_somme; }

signals:
    void changed();

protected:
    Accumulator();

    void storeSomme(double total);
    void notify();

private:
    double m_somme = 0;
};

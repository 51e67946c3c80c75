#pragma once

#include "text/notice_tone.h"

#include <QWidget>

class FormField;
class NumberField;
class QLabel;

// The energy-cost simulator: an appliance's power and its hours of use give the cost of those
// hours in Fcfa, and the same cost over a month of such days.
class SimulationPage : public QWidget {
    Q_OBJECT

public:
    explicit SimulationPage(QWidget* parent = nullptr);
    ~SimulationPage() override;

    [[nodiscard]] double puissance() const { return m_puissance; }
    [[nodiscard]] double heures() const { return m_heures; }

    // (puissance × heures) × 75, then that × 30, in this order.
    [[nodiscard]] static double hoursCost(double puissance, double heures);
    [[nodiscard]] static double monthCost(double puissance, double heures);

    [[nodiscard]] FormField* heuresField() const { return m_heuresController; }
    [[nodiscard]] FormField* puissanceField() const { return m_puissanceController; }
    [[nodiscard]] NumberField* heuresEdit() const { return m_heuresEdit; }
    [[nodiscard]] NumberField* puissanceEdit() const { return m_puissanceEdit; }
    [[nodiscard]] QLabel* costLabel() const { return m_cost; }
    [[nodiscard]] QLabel* monthLabel() const { return m_month; }

signals:
    // The window should show this notice.
    void noticeRequested(const QString& text, NoticeTone tone);

private:
    void showFigures();

    double m_puissance = 0;
    double m_heures = 0;
    NumberField* const m_puissanceEdit;
    NumberField* const m_heuresEdit;
    FormField* const m_puissanceController;
    FormField* const m_heuresController;
    QLabel* const m_cost;
    QLabel* const m_month;
    QWidget* const m_leftColumn;
    QWidget* const m_rightColumn;
};

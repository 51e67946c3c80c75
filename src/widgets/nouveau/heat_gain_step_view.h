#pragma once

#include <QList>
#include <QWidget>

#include <vector>

class Input2;
struct HeatGainStep;

// The fields of one step, row under row: each row's caption line, then its inputs on light blue
// and its result on green.
class HeatGainStepView : public QWidget {
    Q_OBJECT

public:
    HeatGainStepView(const HeatGainStep& step, QWidget* parent = nullptr);
    ~HeatGainStepView() override;

    [[nodiscard]] const QList<Input2*>& inputs(int row) const { return m_inputs[static_cast<std::size_t>(row)]; }
    [[nodiscard]] Input2* result(int row) const { return m_results[static_cast<std::size_t>(row)]; }
    [[nodiscard]] int rowCount() const { return static_cast<int>(m_results.size()); }

private:
    std::vector<QList<Input2*>> m_inputs;
    std::vector<Input2*> m_results;
};

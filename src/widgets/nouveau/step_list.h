#pragma once

#include <QList>
#include <QWidget>

class QPushButton;
class StepHeader;

// A vertical list of numbered steps of which one is open: the open step shows its content and,
// under it, the controls that move to the next and to the previous step. A click on a step's
// number or title opens that step.
class StepList : public QWidget {
    Q_OBJECT

public:
    explicit StepList(QWidget* parent = nullptr);
    ~StepList() override;

    // Takes ownership of content.
    void addStep(const QString& title, QWidget* content);

    [[nodiscard]] int count() const { return static_cast<int>(m_headers.size()); }
    [[nodiscard]] int currentStep() const { return m_current; }
    void setCurrentStep(int index);

    [[nodiscard]] StepHeader* header(int index) const { return m_headers.at(index); }
    [[nodiscard]] QPushButton* continueButton() const { return m_continue; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

signals:
    void currentStepChanged(int index);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showCurrent();

    QList<StepHeader*> m_headers;
    QList<QWidget*> m_bodies;
    QWidget* const m_controls;
    QPushButton* const m_continue;
    QPushButton* const m_cancel;
    int m_current = 0;
};

#pragma once

#include <QList>
#include <QWidget>

#include <functional>

class QPushButton;
class StepHeader;

// A vertical list of numbered steps of which one is open: the open step shows its content and,
// under it, the controls that move to the next and to the previous step. A click on a step's
// number or title opens that step. A step's content is built the first time it is needed, so
// that a list of many steps costs no more than its open step until another one opens.
class StepList : public QWidget {
    Q_OBJECT

public:
    explicit StepList(QWidget* parent = nullptr);
    ~StepList() override;

    // makeContent builds the step's content, which the list then owns; it runs once, when the
    // step first opens or content() first asks for it.
    void addStep(const QString& title, std::function<QWidget*()> makeContent);
    // The step's content, built now if it was not yet.
    QWidget* content(int index);

    [[nodiscard]] int count() const { return static_cast<int>(m_headers.size()); }
    [[nodiscard]] int currentStep() const { return m_current; }
    void setCurrentStep(int index);

    [[nodiscard]] StepHeader* header(int index) const { return m_headers.at(index); }
    [[nodiscard]] QPushButton* continueButton() const { return m_continue; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void showCurrent();

    QList<StepHeader*> m_headers;
    QList<QWidget*> m_bodies;
    QList<QWidget*> m_contents; // null until built
    QList<std::function<QWidget*()>> m_makeContents;
    QWidget* const m_controls;
    QPushButton* const m_continue;
    QPushButton* const m_cancel;
    int m_current = 0;
};

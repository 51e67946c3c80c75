#include "take_up_button.h"

#include "buttons/push_button.h"
#include "layouts/rounded_box.h"
#include "saved/read_inputs_job.h"
#include "saved/saved_projects.h"
#include "style/text_roles.h"
#include "style/theme.h"

#include <QHBoxLayout>
#include <QPushButton>

TakeUpButton::TakeUpButton(SavedProjects& projects, const ProjetRecord& record, QWidget* parent)
    : QWidget(parent)
    , m_button(new PushButton(QStringLiteral("Reprendre ce projet"), Theme::Look::OutlinedButton))
{
    setObjectName(QStringLiteral("takeUpBox"));
    m_button->setObjectName(QStringLiteral("takeUpButton"));
    m_button->setAccessibleName(m_button->text());
    Theme::setTextRole(m_button, Theme::TextRole::Label);
    // Outlined beside the filled "Générer la fiche": the page's first action stays the sheet.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 0, 0); // from the box beside it; none while hidden
    layout->addWidget(new RoundedBox(m_button, Theme::Fill::Faint, 10, this));
    hide();

    connect(m_button, &QPushButton::clicked, this, [this] { emit takeUpRequested(m_inputs); });
    // Damaged inputs are told by the job itself.
    auto* job = projects.ask<ReadInputsJob>(record);
    connect(job, &SavedJob::finished, this, [this, job] {
        m_answered = true;
        if (const std::optional<EntryInputs>& inputs = job->result().inputs) {
            m_inputs = *inputs;
            show();
        }
        emit answered();
    });
}

TakeUpButton::~TakeUpButton() = default;

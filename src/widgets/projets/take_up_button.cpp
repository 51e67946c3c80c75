#include "take_up_button.h"

#include "buttons/push_button.h"
#include "layouts/rounded_box.h"
#include "saved/saved_projects.h"
#include "style/text_roles.h"
#include "style/theme.h"

#include <QDir>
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
    ProjectRequest* const request = projects.readInputs(record);
    connect(request, &ProjectRequest::finished, this, [this, request] {
        const ProjectRequest::Answer& answer = request->answer();
        if (answer.inputsDamaged) {
            QString notice = QStringLiteral("Les valeurs saisies de ce projet sont endommagées : il ne peut pas être repris.");
            if (!answer.inputsAside.isEmpty())
                notice += QStringLiteral(" Une copie est gardée dans : ") + QDir::toNativeSeparators(answer.inputsAside);
            emit damagedToldOnce(notice);
        }
        m_answered = true;
        if (answer.inputs) {
            m_inputs = *answer.inputs;
            show();
        }
        emit answered();
    });
}

TakeUpButton::~TakeUpButton() = default;

#include "take_up_button.h"

#include "fields/rounded_box.h"
#include "saved/saved_projects.h"
#include "style/text_styles.h"
#include "style/theme.h"

#include <QHBoxLayout>
#include <QPushButton>

TakeUpButton::TakeUpButton(SavedProjects& projects, const ProjetRecord& record, QWidget* parent)
    : QWidget(parent)
    , m_button(new QPushButton(QStringLiteral("Reprendre ce projet")))
{
    setObjectName(QStringLiteral("takeUpBox"));
    m_button->setObjectName(QStringLiteral("takeUpButton"));
    m_button->setAccessibleName(m_button->text());
    m_button->setFont(police());
    m_button->setCursor(Qt::PointingHandCursor);
    // Outlined beside the filled "Générer la fiche": the page's first action stays the sheet.
    m_button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 2px solid %2;"
                                           " border-radius: 4px; padding: 8px 18px; }"
                                           " QPushButton:hover, QPushButton:pressed { background: %3; }"
                                           " QPushButton:focus { border-color: %4; }")
                                .arg(Theme::primary700.name(), Theme::divider.name(QColor::HexArgb),
                                     QColor(33, 150, 243, 20).name(QColor::HexArgb), Theme::primary.name()));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 0, 0, 0); // from the box beside it; none while hidden
    layout->addWidget(new RoundedBox(m_button, Theme::faintPanel, 10, 10, this));
    hide();

    connect(m_button, &QPushButton::clicked, this, [this] { emit takeUpRequested(m_inputs); });
    const int request = projects.readInputs(record);
    connect(&projects, &SavedProjects::inputsRead, this,
            [this, request](int number, const ProjetRecord&, const std::optional<EntryInputs>& inputs) {
                if (number != request)
                    return;
                m_answered = true;
                if (inputs) {
                    m_inputs = *inputs;
                    show();
                }
                emit answered();
            });
}

TakeUpButton::~TakeUpButton() = default;

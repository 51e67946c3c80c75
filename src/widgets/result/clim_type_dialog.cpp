/*
 * Lists the types as exclusive radio buttons whose text is the type itself, so the text of the
 * clicked one is the value handed on. Clicks and "Annuler" both go through choose(), which keeps
 * the stored type, the visibility of "Valider" and chosenChanged in step.
 */
#include "clim_type_dialog.h"

#include "fields/radio_choice.h"
#include "style/text_roles.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QVBoxLayout>

ClimTypeDialog::ClimTypeDialog(const QStringList& types, const QString& chosen, QWidget* parent)
    : CardDialog(QStringLiteral("choisir le type de climatiseur"), parent)
    , m_chosen(chosen)
    , m_choices(new QButtonGroup(this))
    , m_annuler(addAnswer(QStringLiteral("Annuler"), QStringLiteral("annulerButton")))
    , m_valider(addAnswer(QStringLiteral("Valider"), QStringLiteral("validerButton")))
{
    setObjectName(QStringLiteral("climTypeDialog"));
    setMinimumWidth(420);
    for (const QString& type : types) {
        auto* choice = new RadioChoice(type, this);
        Theme::setTextRole(choice, Theme::TextRole::Label);
        choice->setChecked(type == m_chosen);
        m_choices->addButton(choice);
        body()->addWidget(choice);
    }
    // Set here and not through choose(), so that opening the dialog with a type already chosen
    // announces no change.
    m_valider->setVisible(!m_chosen.trimmed().isEmpty());

    connect(m_choices, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* choice) { choose(choice->text()); });
    connect(m_annuler, &QPushButton::clicked, this, [this] {
        // Cleared before reject(), so that listeners hear of the empty type before the dialog
        // finishes.
        choose(QString());
        reject();
    });
    connect(m_valider, &QPushButton::clicked, this, &QDialog::accept);
}

ClimTypeDialog::~ClimTypeDialog() = default;

QAbstractButton* ClimTypeDialog::firstFocus() const
{
    QAbstractButton* const checked = m_choices->checkedButton();
    // constFirst() needs a button: the list of types must not be empty.
    return checked ? checked : m_choices->buttons().constFirst();
}

void ClimTypeDialog::choose(const QString& type)
{
    m_chosen = type;
    m_valider->setVisible(!m_chosen.trimmed().isEmpty());
    emit chosenChanged(m_chosen);
}

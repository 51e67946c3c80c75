#include "clim_type_dialog.h"

#include "buttons/push_button.h"
#include "fields/radio_choice.h"
#include "style/spacing.h"
#include "style/text_styles.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

ClimTypeDialog::ClimTypeDialog(const QStringList& types, const QString& chosen, QWidget* parent)
    : QDialog(parent)
    , m_chosen(chosen)
    , m_choices(new QButtonGroup(this))
    , m_annuler(new PushButton(QStringLiteral("Annuler"), Theme::Look::TextButton))
    , m_valider(new PushButton(QStringLiteral("Valider"), Theme::Look::TextButton))
{
    setObjectName(QStringLiteral("climTypeDialog"));
    setAccessibleName(QStringLiteral("choisir le type de climatiseur"));
    setMinimumWidth(420);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 12);
    layout->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("choisir le type de climatiseur"), this);
    title->setFont(styletitle());
    layout->addWidget(title);
    layout->addItem(spacerheight(12));

    for (const QString& type : types) {
        auto* choice = new RadioChoice(type, this);
        choice->setFont(police());
        choice->setChecked(type == m_chosen);
        m_choices->addButton(choice);
        layout->addWidget(choice);
    }

    m_annuler->setObjectName(QStringLiteral("annulerButton"));
    m_valider->setObjectName(QStringLiteral("validerButton"));
    auto* buttons = new QDialogButtonBox(this);
    for (QPushButton* button : { m_annuler, m_valider }) {
        button->setFont(styletitle());
        button->setCursor(Qt::PointingHandCursor);
        button->setAutoDefault(false);
        // In this order on every system, as the user reads them.
        buttons->addButton(button, QDialogButtonBox::ActionRole);
    }
    m_valider->setVisible(!m_chosen.trimmed().isEmpty());
    layout->addItem(spacerheight(12));
    layout->addWidget(buttons);

    connect(m_choices, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* choice) { choose(choice->text()); });
    connect(m_annuler, &QPushButton::clicked, this, [this] {
        choose(QString());
        reject();
    });
    connect(m_valider, &QPushButton::clicked, this, &QDialog::accept);
}

ClimTypeDialog::~ClimTypeDialog() = default;

QAbstractButton* ClimTypeDialog::firstFocus() const
{
    QAbstractButton* const checked = m_choices->checkedButton();
    return checked ? checked : m_choices->buttons().constFirst();
}

void ClimTypeDialog::choose(const QString& type)
{
    m_chosen = type;
    m_valider->setVisible(!m_chosen.trimmed().isEmpty());
    emit chosenChanged(m_chosen);
}
